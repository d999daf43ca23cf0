;redcode-94
;name j8_e1_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 9808, epoch 1, against 70 benchmark warriors: 228.7
;assert CORESIZE==80 && MAXLENGTH>=5

        dat.ab  {-1, <-32
        spl.ab  #0, >0
start   spl.a   #-30, <-15
        mov.i   <-1, <-6
        djn.x   $-1, {-39
        end     start
