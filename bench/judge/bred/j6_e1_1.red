;redcode-94
;name j6_e1_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 9606, epoch 1, against 12 benchmark warriors: 265.0
;assert CORESIZE==80 && MAXLENGTH>=5

start   spl.b   #8, *-8
        mov.i   $-7, <-18
        mov.i   $-30, <37
        mov.i   @-5, <-4
        dat.f   }-12, }33
        end     start
