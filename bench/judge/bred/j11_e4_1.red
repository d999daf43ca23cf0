;redcode-94
;name j11_e4_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 10111, epoch 4, against 52 benchmark warriors: 220.8
;assert CORESIZE==80 && MAXLENGTH>=5

        spl.a   >38, *-14
start   spl.ba  #8, #0
        mov.i   @23, }0
        mov.i   #-28, >-9
        djn.i   <-1, #2
        end     start
