;redcode-94
;name j6_e2_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 9606, epoch 2, against 12 benchmark warriors: 269.1
;assert CORESIZE==80 && MAXLENGTH>=5

start   mov.i   }31, $-3
        spl.i   #-17, }-7
        mov.i   $-5, {-17
        mov.i   $-6, {40
        mov.i   $-5, {-6
        end     start
