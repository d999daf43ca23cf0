;redcode-94
;name j11_e2_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 10111, epoch 2, against 52 benchmark warriors: 208.2
;assert CORESIZE==80 && MAXLENGTH>=5

        add.i   #-3, >3
start   spl.f   #6, <-3
        mov.i   >-14, >29
        jmn.a   >-14, >-23
        djn.i   #-4, <-6
        end     start
