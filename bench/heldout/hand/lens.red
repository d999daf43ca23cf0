;redcode-94
;name Lens
;author Quillora Team
;strategy Scanner: looks at every sixth cell and drops a spl bomb on what it finds.
;assert CORESIZE==80 && MAXLENGTH>=5

loop    add.ab  #6, ptr
ptr     jmz.f   loop, $3
        mov.i   stun, @ptr
        jmp.a   loop
stun    spl.a   #0, #0
        end     loop
