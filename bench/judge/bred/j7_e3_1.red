;redcode-94
;name j7_e3_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 9707, epoch 3, against 12 benchmark warriors: 102.0
;assert CORESIZE==80 && MAXLENGTH>=5

        mod.a   $32, }-12
start   spl.ba  }-5, }39
        djn.ab  #3, }-24
        djn.f   #4, >-4
        djn.i   #4, }-5
        end     start
