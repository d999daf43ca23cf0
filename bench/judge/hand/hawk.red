;redcode-94
;name Hawk
;author Quillora Team
;strategy Scanner: steps of 6 over B-fields, a spl stun then a dat on what it finds.
;assert CORESIZE==80 && MAXLENGTH>=5

look    add.ab  #6, ptr
ptr     jmz.b   look, $9
        mov.i   bomb, >ptr
        jmp.a   look, $0
bomb    dat     #0, #0
        end     look
