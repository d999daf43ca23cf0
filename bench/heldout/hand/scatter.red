;redcode-94
;name Scatter
;author Quillora Team
;strategy Stone and imp: an imp walks off while a bomber drops imps every fifth cell.
;assert CORESIZE==80 && MAXLENGTH>=5

start   spl.a   imp, $0
loop    add.ab  #5, jump
        mov.i   imp, @jump
jump    jmp.a   loop, #0
imp     mov.i   #0, $1
        end     start
