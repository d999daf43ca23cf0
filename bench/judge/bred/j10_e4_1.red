;redcode-94
;name j10_e4_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 10010, epoch 4, against 33 benchmark warriors: 210.5
;assert CORESIZE==80 && MAXLENGTH>=5

        jmp.ab  #0, $1
        djn.ba  >11, @36
start   spl.ba  #7, }-1
        mov.x   >-31, }-2
        mov.i   @4, {-8
        end     start
