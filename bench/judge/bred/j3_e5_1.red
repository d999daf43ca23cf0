;redcode-94
;name j3_e5_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 9303, epoch 5, against 15 benchmark warriors: 256.3
;assert CORESIZE==80 && MAXLENGTH>=5

start   mov.i   {19, {-16
        spl.b   #2, {8
        mov.i   <-4, <-27
        djn.ba  #9, <-39
        mov.i   {19, {16
        end     start
