;redcode-94
;name j8_e3_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 9808, epoch 3, against 70 benchmark warriors: 229.6
;assert CORESIZE==80 && MAXLENGTH>=5

start   mov.i   >-32, $-11
        spl.x   #28, >-4
        spl.b   #6, <0
        mov.i   >19, }-2
        mov.i   }18, }-2
        end     start
