;redcode-94
;name j10_e3_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 10010, epoch 3, against 33 benchmark warriors: 236.1
;assert CORESIZE==80 && MAXLENGTH>=5

start   spl.i   #-12, >19
        spl.f   #-26, >11
        mov.i   @4, >-2
        mov.i   #-6, >-3
        mov.i   }31, >-3
        end     start
