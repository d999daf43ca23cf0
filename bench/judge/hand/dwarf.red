;redcode-94
;name Dwarf
;author Quillora Team
;strategy Stone: the classic dwarf, a dat every fourth cell, its own cells between the bombs.
;assert CORESIZE==80 && MAXLENGTH>=5

bomb    dat     #0, #0
loop    add.ab  #4, bomb
        mov.i   bomb, @bomb
        jmp.a   loop, $0
        end     loop
