;redcode-94
;name Squint
;author Quillora Team
;strategy Scanner: two looks twenty cells apart, bombs the B look.
;assert CORESIZE==80 && MAXLENGTH>=5

loop    add.f   inc, look
look    seq.i   $15, $35
        mov.i   inc, @look
        jmp.a   loop
inc     dat     #10, #10
        end     loop
