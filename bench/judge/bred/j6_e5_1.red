;redcode-94
;name j6_e5_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 9606, epoch 5, against 12 benchmark warriors: 271.7
;assert CORESIZE==80 && MAXLENGTH>=4

        jmz.f   #-23, }-5
start   spl.i   #-37, }20
        mov.i   @-3, {0
        mov.i   @20, {0
        end     start
