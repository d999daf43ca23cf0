;redcode-94
;name j7_e1_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 9707, epoch 1, against 12 benchmark warriors: 266.4
;assert CORESIZE==80 && MAXLENGTH>=5

        div.ab  @0, *-19
start   mov.i   $0, $-23
        spl.ab  #-4, @-31
        mov.i   $-5, <-7
        mov.i   {-2, <-8
        end     start
