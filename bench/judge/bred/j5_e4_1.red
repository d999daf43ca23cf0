;redcode-94
;name j5_e4_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 9505, epoch 4, against 12 benchmark warriors: 264.7
;assert CORESIZE==80 && MAXLENGTH>=5

        dat.f   {-9, $1
start   spl.i   #-38, #29
        mov.i   {-2, <-5
        dat.ab  }34, $-2
        mov.ab  }-9, $-3
        end     start
