;redcode-94
;name j4_e2_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 9404, epoch 2, against 28 benchmark warriors: 254.7
;assert CORESIZE==80 && MAXLENGTH>=5

        mov.b   $-32, $-23
        jmp.a   $9, #5
start   spl.ab  #-6, <-2
        mov.i   $2, <-21
        djn.f   $0, <-4
        end     start
