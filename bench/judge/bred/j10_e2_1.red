;redcode-94
;name j10_e2_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 10010, epoch 2, against 33 benchmark warriors: 220.5
;assert CORESIZE==80 && MAXLENGTH>=5

        djn.i   }17, #-5
start   spl.ba  #-1, >26
        mov.i   >-4, {0
        mov.i   {-7, }-3
        mov.i   >26, {-2
        end     start
