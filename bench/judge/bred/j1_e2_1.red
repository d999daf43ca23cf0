;redcode-94
;name j1_e2_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 9101, epoch 2, against 13 benchmark warriors: 225.9
;assert CORESIZE==80 && MAXLENGTH>=5

start   spl.b   #5, {28
        djn.i   #-18, <-3
        djn.b   #-1, $-1
        djn.ba  #-4, $25
        djn.b   #-35, $-1
        end     start
