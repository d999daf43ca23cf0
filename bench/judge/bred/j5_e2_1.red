;redcode-94
;name j5_e2_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 9505, epoch 2, against 12 benchmark warriors: 265.8
;assert CORESIZE==80 && MAXLENGTH>=5

        dat.i   $6, $6
        dat.f   $10, <39
        mod.a   $22, *33
start   spl.x   #-13, }4
        mov.i   $-3, }-4
        end     start
