;redcode-94
;name j6_e6_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 9606, epoch 6, against 12 benchmark warriors: 257.6
;assert CORESIZE==80 && MAXLENGTH>=5

        slt.x   #-4, $-4
start   spl.ab  #-5, #-14
        spl.a   #-3, <37
        mov.i   $-4, {-9
        mov.i   {-2, {-10
        end     start
