;redcode-94
;name Gnat
;author Quillora Team
;strategy Spl stone: many processes bomb every seventh cell.
;assert CORESIZE==80 && MAXLENGTH>=5

start   spl.a   #0, $0
loop    mov.i   bomb, @bomb
        add.ab  #7, bomb
        djn.f   loop, #0
bomb    dat     #0, #7
        end     start
