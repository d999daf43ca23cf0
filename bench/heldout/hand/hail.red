;redcode-94
;name Hail
;author Quillora Team
;strategy Stun bomber: throws spl 0 bombs seven cells apart.
;assert CORESIZE==80 && MAXLENGTH>=5

loop    add.ab  #7, hit
        mov.i   hit, @hit
        jmp.a   loop
hit     spl.a   #0, #7
        end     loop
