;redcode-94
;name j2_e4_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 9202, epoch 4, against 13 benchmark warriors: 231.8
;assert CORESIZE==80 && MAXLENGTH>=5

start   spl.ba  #-27, >-31
        mov.f   #-7, <39
        djn.i   #37, {1
        jmn.x   @-7, $23
        mov.i   >-26, <19
        end     start
