;redcode-94
;name j9_e3_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 9909, epoch 3, against 70 benchmark warriors: 227.3
;assert CORESIZE==80 && MAXLENGTH>=5

        dat.a   >-4, }25
start   spl.i   #-38, >-30
        spl.f   #-34, <-12
        mov.i   @-5, {-1
        mov.i   >20, {-4
        end     start
