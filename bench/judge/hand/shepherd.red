;redcode-94
;name Shepherd
;author Quillora Team
;strategy Imp and stone: an imp walks off while a dwarf of step 9 covers the core behind it.
;assert CORESIZE==80 && MAXLENGTH>=5

start   spl.a   imp, $0
loop    add.ab  #9, ptr
        mov.i   ptr, @ptr
ptr     jmp.a   loop, #0
imp     mov.i   $0, $1
        end     start
