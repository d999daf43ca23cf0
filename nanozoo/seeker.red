;redcode-94
;name Seeker
;author Quillora Team
;strategy Scanner: looks at every fourth cell and bombs each one whose B-field is set.
;assert 1

bomb    dat     #0, #0
loop    add.ab  #4, ptr
ptr     jmz.b   loop, $6        ; its own cells in reach, bomb and the jump, read as empty
        mov.i   bomb, @ptr
        jmp.a   loop, $0
        end     loop
