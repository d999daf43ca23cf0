;redcode-94
;name j1_e4_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 9101, epoch 4, against 13 benchmark warriors: 224.5
;assert CORESIZE==80 && MAXLENGTH>=5

        jmz.b   #-10, #7
        jmp.i   >17, $8
start   spl.f   #-7, <-10
        djn.x   #5, }0
        djn.ab  <5, $6
        end     start
