;redcode-94
;name j7_e6_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 9707, epoch 6, against 12 benchmark warriors: 259.9
;assert CORESIZE==80 && MAXLENGTH>=5

        mov.f   @-7, <-8
        dat.b   #19, }34
start   spl.b   #19, }34
        mov.i   }-25, <-4
        mov.i   @-27, <-5
        end     start
