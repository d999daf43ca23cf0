;redcode-94
;name j11_e1_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 10111, epoch 1, against 52 benchmark warriors: 225.9
;assert CORESIZE==80 && MAXLENGTH>=5

        dat.a   <-23, #28
start   spl.ba  #-25, <29
        mov.x   >-3, }-10
        spl.b   #21, >-2
        mov.i   $-11, <-17
        end     start
