;redcode-94
;name Twin Eyes
;author Quillora Team
;strategy Scanner: compares two cells half a core apart, bombs the first when they differ.
;assert 1

loop    add.f   step, eyes
eyes    seq.i   $4, $44         ; both eyes stay off the code
        mov.i   step, *eyes
        jmp.a   loop
step    dat     #8, #8
        end     loop
