;redcode-94
;name j7_e4_1
;author Quillora Team
;strategy bred by bench/judge/pool_evolver.py, seed 9707, epoch 4, against 12 benchmark warriors: 216.7
;assert CORESIZE==80 && MAXLENGTH>=5

start   spl.ab  #18, }-16
        spl.x   #1, }-5
        mov.i   #6, }33
        spl.a   }36, >-2
        spl.ab  }36, >-17
        end     start
