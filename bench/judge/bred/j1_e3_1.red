;redcode-94
;name j1_e3_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 9101, epoch 3, against 13 benchmark warriors: 226.4
;assert CORESIZE==80 && MAXLENGTH>=5

        sne.ba  #21, @-21
start   spl.f   #-7, >-14
        djn.ba  #15, <-1
        mov.b   <15, <9
        dat.ba  >5, }39
        end     start
