;redcode-94
;name Gnawer
;author Quillora Team
;strategy Dwarf with decrements: bombs every third cell going down, the decrement stream hitting between.
;assert CORESIZE==80 && MAXLENGTH>=5

loop    sub.ab  #3, ptr
        mov.i   bomb, @ptr
ptr     djn.b   loop, <-7
bomb    dat     #0, #0
        end     loop
