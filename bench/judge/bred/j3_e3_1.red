;redcode-94
;name j3_e3_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 9303, epoch 3, against 15 benchmark warriors: 252.2
;assert CORESIZE==80 && MAXLENGTH>=5

start   spl.i   #3, }-5
        spl.i   #-23, }-33
        mov.i   $-7, }8
        spl.i   #-25, }-8
        mov.i   $2, }6
        end     start
