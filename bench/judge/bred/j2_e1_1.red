;redcode-94
;name j2_e1_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 9202, epoch 1, against 13 benchmark warriors: 221.6
;assert CORESIZE==80 && MAXLENGTH>=5

        djn.a   >4, >31
start   mov.i   >-29, #-22
        spl.x   #7, >12
        djn.x   #-10, {0
        spl.x   #1, {12
        end     start
