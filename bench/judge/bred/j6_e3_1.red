;redcode-94
;name j6_e3_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 9606, epoch 3, against 12 benchmark warriors: 254.6
;assert CORESIZE==80 && MAXLENGTH>=5

        dat.i   #1, $-30
        dat.ba  }-5, *-5
        mov.i   #18, $-9
start   spl.x   #-37, >34
        mov.i   $-4, <-2
        end     start
