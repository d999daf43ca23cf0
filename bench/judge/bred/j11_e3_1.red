;redcode-94
;name j11_e3_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 10111, epoch 3, against 52 benchmark warriors: 239.5
;assert CORESIZE==80 && MAXLENGTH>=5

start   mov.i   <-12, $-39
        spl.f   #8, }2
        spl.ab  #-12, <-34
        mov.i   }4, <-8
        mov.i   $-5, {32
        end     start
