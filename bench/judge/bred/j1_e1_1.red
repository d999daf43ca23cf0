;redcode-94
;name j1_e1_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 9101, epoch 1, against 13 benchmark warriors: 228.8
;assert CORESIZE==80 && MAXLENGTH>=5

        djn.ba  >-18, #-24
start   spl.a   #3, <-4
        djn.f   #-36, <-5
        spl.f   #-4, #0
        djn.x   >-18, #-28
        end     start
