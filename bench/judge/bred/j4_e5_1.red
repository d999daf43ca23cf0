;redcode-94
;name j4_e5_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 9404, epoch 5, against 28 benchmark warriors: 235.3
;assert CORESIZE==80 && MAXLENGTH>=5

start   spl.x   #24, >-29
        add.x   #8, >-25
        djn.i   #8, >1
        djn.a   #-3, <6
        jmp.ba  >3, >35
        end     start
