;redcode-94
;name Pebble
;author Quillora Team
;strategy Stone: drops a dat on every fourth cell.
;assert 1

loop    add.ab  #4, bomb
        mov.i   bomb, @bomb
        jmp.a   loop
bomb    dat     #0, #0
        end     loop
