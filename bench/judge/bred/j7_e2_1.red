;redcode-94
;name j7_e2_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 9707, epoch 2, against 12 benchmark warriors: 249.2
;assert CORESIZE==80 && MAXLENGTH>=5

        spl.f   $6, }-18
        jmp.ab  }7, $19
        div.f   @-5, @17
start   spl.ab  #22, $-9
        mov.i   $-8, <-9
        end     start
