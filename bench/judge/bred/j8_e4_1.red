;redcode-94
;name j8_e4_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 9808, epoch 4, against 70 benchmark warriors: 207.1
;assert CORESIZE==80 && MAXLENGTH>=5

start   spl.b   #31, >-8
        mov.i   #1, >8
        spl.x   #-6, >0
        spl.x   >-32, >27
        mov.i   #-6, >-15
        end     start
