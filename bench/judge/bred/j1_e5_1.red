;redcode-94
;name j1_e5_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 9101, epoch 5, against 13 benchmark warriors: 224.8
;assert CORESIZE==80 && MAXLENGTH>=5

start   mov.i   >22, $-15
        spl.x   #-12, >-6
        djn.a   #19, >-7
        mov.a   #18, $-16
        djn.ba  #-8, >-39
        end     start
