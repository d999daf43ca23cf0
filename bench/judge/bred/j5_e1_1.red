;redcode-94
;name j5_e1_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 9505, epoch 1, against 12 benchmark warriors: 224.1
;assert CORESIZE==80 && MAXLENGTH>=5

        mov.x   $-33, >8
        dat.a   $20, }-23
        jmp.ba  $-18, #0
start   spl.f   #-14, $7
        mov.i   }-9, >-4
        end     start
