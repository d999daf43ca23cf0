;redcode-94
;name j2_e5_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 9202, epoch 5, against 13 benchmark warriors: 160.7
;assert CORESIZE==80 && MAXLENGTH>=5

        div.f   $-9, $-2
        mul.i   >6, <-16
        djn.ab  #7, }8
start   djn.a   $-1, {6
        sne.ba  @-21, #4
        end     start
