;redcode-94
;name j2_e6_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 9202, epoch 6, against 13 benchmark warriors: 238.0
;assert CORESIZE==80 && MAXLENGTH>=5

start   spl.x   #-17, <25
        mov.i   #8, >7
        djn.a   #-9, <-16
        djn.b   #-8, {-13
        djn.a   #-3, {-13
        end     start
