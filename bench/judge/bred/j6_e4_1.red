;redcode-94
;name j6_e4_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 9606, epoch 4, against 12 benchmark warriors: 260.6
;assert CORESIZE==80 && MAXLENGTH>=5

        spl.a   $-5, $-24
start   mov.f   $-6, $-24
        spl.f   #-35, }-5
        mov.i   $-4, <-1
        mov.i   $4, <-2
        end     start
