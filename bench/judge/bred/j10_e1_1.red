;redcode-94
;name j10_e1_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 10010, epoch 1, against 33 benchmark warriors: 221.5
;assert CORESIZE==80 && MAXLENGTH>=5

        jmp.b   <-4, $1
start   spl.ba  #-6, >33
        mov.i   >-1, >2
        mov.i   *-4, {-16
        sub.ab  #-2, #6
        end     start
