;redcode-94
;name Snare
;author Quillora Team
;strategy Jump bomber: plants jumps into a spl pit, the pit kept by a dat behind.
;assert CORESIZE==80 && MAXLENGTH>=5

loop    add.f   step, trap
        mov.i   trap, @trap
        jmp.a   loop, $0
trap    jmp.a   $2, $0
step    spl.a   #-17, #17
        end     loop
