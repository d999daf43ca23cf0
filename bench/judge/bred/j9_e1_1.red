;redcode-94
;name j9_e1_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 9909, epoch 1, against 70 benchmark warriors: 230.8
;assert CORESIZE==80 && MAXLENGTH>=5

start   spl.ba  #-5, >19
        mov.i   <-35, {38
        spl.f   #20, >18
        mov.i   @-5, {-5
        mov.i   @-6, {-6
        end     start
