;redcode-94
;name j4_e4_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 9404, epoch 4, against 28 benchmark warriors: 239.7
;assert CORESIZE==80 && MAXLENGTH>=4

start   spl.b   #-37, <-3
        djn.f   #-1, <-4
        djn.a   #-2, {-30
        spl.b   $-4, <7
        end     start
