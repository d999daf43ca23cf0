;redcode-94
;name j4_e3_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 9404, epoch 3, against 28 benchmark warriors: 247.5
;assert CORESIZE==80 && MAXLENGTH>=5

start   spl.b   #-3, $39
        mov.i   #-12, {-8
        mov.i   >7, {-11
        djn.ba  #14, <-33
        djn.ba  #16, <-33
        end     start
