;redcode-94
;name j3_e2_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 9303, epoch 2, against 15 benchmark warriors: 256.6
;assert CORESIZE==80 && MAXLENGTH>=5

start   spl.ba  #8, >-30
        djn.ba  #0, >-4
        spl.ba  #-3, >-26
        mov.a   }3, >12
        mov.i   }2, >4
        end     start
