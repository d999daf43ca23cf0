;redcode-94
;name j2_e3_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 9202, epoch 3, against 13 benchmark warriors: 223.1
;assert CORESIZE==80 && MAXLENGTH>=5

        spl.ab  >7, $0
        dat.i   $10, >-8
start   djn.f   #-23, }-2
        djn.i   #25, }0
        jmz.b   $-18, >6
        end     start
