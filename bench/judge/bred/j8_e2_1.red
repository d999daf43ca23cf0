;redcode-94
;name j8_e2_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 9808, epoch 2, against 70 benchmark warriors: 229.7
;assert CORESIZE==80 && MAXLENGTH>=5

start   mul.f   }-35, $21
        spl.b   #-29, >23
        spl.x   #22, {1
        mov.i   >-35, {-7
        mov.i   @-6, {-3
        end     start
