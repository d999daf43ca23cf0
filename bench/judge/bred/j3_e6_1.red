;redcode-94
;name j3_e6_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 9303, epoch 6, against 15 benchmark warriors: 242.4
;assert CORESIZE==80 && MAXLENGTH>=5

        dat.x   }3, #-6
        sne.i   <7, #-25
start   spl.i   #-2, <-9
        djn.ba  #-7, >-7
        jmp.b   {38, <14
        end     start
