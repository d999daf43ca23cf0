;redcode-94
;name j9_e4_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 9909, epoch 4, against 70 benchmark warriors: 233.1
;assert CORESIZE==80 && MAXLENGTH>=5

        dat.f   $20, #-2
start   spl.ba  #-31, >-10
        spl.ab  #6, >34
        mov.i   }10, }-3
        mov.i   >-2, }-3
        end     start
