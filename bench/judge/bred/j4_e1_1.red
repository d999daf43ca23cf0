;redcode-94
;name j4_e1_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 9404, epoch 1, against 28 benchmark warriors: 241.6
;assert CORESIZE==80 && MAXLENGTH>=5

start   spl.x   #6, {33
        mov.i   <-20, *32
        djn.x   #-34, <-4
        mov.i   >-28, <-8
        jmp.b   $30, $8
        end     start
