;redcode-94
;name j9_e2_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 9909, epoch 2, against 70 benchmark warriors: 228.9
;assert CORESIZE==80 && MAXLENGTH>=5

start   spl.x   #-4, }-22
        mov.i   #9, >12
        spl.ab  #-6, >11
        mov.i   $-6, <-7
        mov.i   $-5, <-8
        end     start
