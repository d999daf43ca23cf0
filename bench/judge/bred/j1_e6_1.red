;redcode-94
;name j1_e6_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 9101, epoch 6, against 13 benchmark warriors: 237.6
;assert CORESIZE==80 && MAXLENGTH>=5

start   spl.x   #37, {-7
        mov.i   >-20, {24
        djn.i   #-7, <-4
        djn.f   #3, $-5
        mov.i   >-10, {23
        end     start
