;redcode-94
;name j3_e1_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 9303, epoch 1, against 15 benchmark warriors: 255.3
;assert CORESIZE==80 && MAXLENGTH>=5

        dat.a   $-26, #-9
start   spl.i   #24, <-6
        mov.i   >28, {-1
        djn.x   #20, <-8
        djn.f   $0, <-12
        end     start
