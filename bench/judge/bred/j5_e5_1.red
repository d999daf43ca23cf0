;redcode-94
;name j5_e5_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 9505, epoch 5, against 12 benchmark warriors: 242.2
;assert CORESIZE==80 && MAXLENGTH>=5

        dat.f   $-5, $-8
start   spl.a   #0, >4
        spl.a   #30, }-15
        mov.i   }2, >11
        mov.i   *2, <-33
        end     start
