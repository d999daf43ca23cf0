;redcode-94
;name j5_e3_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 9505, epoch 3, against 12 benchmark warriors: 249.8
;assert CORESIZE==80 && MAXLENGTH>=5

        dat.x   $-13, <24
        dat.x   #8, *-10
        mov.i   <-2, $0
start   spl.f   #8, *-14
        mov.i   <-5, <-14
        end     start
