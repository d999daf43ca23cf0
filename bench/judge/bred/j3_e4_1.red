;redcode-94
;name j3_e4_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 9303, epoch 4, against 15 benchmark warriors: 248.8
;assert CORESIZE==80 && MAXLENGTH>=5

start   mov.i   >25, $10
        spl.b   #-6, >-27
        djn.a   #4, <-7
        nop.f   <-16, }34
        mov.i   }23, >8
        end     start
