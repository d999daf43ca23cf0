;redcode-94
;name j4_e6_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 9404, epoch 6, against 28 benchmark warriors: 234.5
;assert CORESIZE==80 && MAXLENGTH>=5

        dat.a   $-14, }21
start   spl.f   #23, {-8
        add.i   #-10, {-6
        djn.f   #24, {-10
        dat.ba  >1, #1
        end     start
