;redcode-94
;name j5_e6_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 9505, epoch 6, against 12 benchmark warriors: 269.3
;assert CORESIZE==80 && MAXLENGTH>=5

        sub.f   #-17, #-24
        mov.f   *-36, <-2
start   spl.f   #7, *-5
        mov.i   *-6, <-3
        mov.i   *-35, <-3
        end     start
