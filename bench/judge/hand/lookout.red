;redcode-94
;name Lookout
;author Quillora Team
;strategy Scanner: compares two cells 40 apart, bombs whichever differs from the empty core.
;assert CORESIZE==80 && MAXLENGTH>=5

top     add.ab  #7, ptr
ptr     jmz.f   top, $12
        mov.i   bomb, @ptr
        jmp.a   top, $0
bomb    spl.a   #0, $0
        end     top
