;redcode-94
;name j7_e5_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 9707, epoch 5, against 12 benchmark warriors: 250.5
;assert CORESIZE==80 && MAXLENGTH>=5

start   spl.x   #-1, $-30
        spl.x   #-2, $-31
        mov.i   <-20, <-31
        mov.i   #-20, }-8
        mov.i   >-20, <-33
        end     start
