;redcode-94
;name j2_e2_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 9202, epoch 2, against 13 benchmark warriors: 235.4
;assert CORESIZE==80 && MAXLENGTH>=5

        add.ab  }-15, $4
        djn.i   <-7, $-8
start   spl.x   #40, <20
        mov.i   @-5, <-9
        djn.x   #22, {-4
        end     start
