;redcode-94
;name Fang
;author Quillora Team
;strategy Jump bomber: plants jumps that send the victim into a dat pit.
;assert 1

loop    add.f   pit, fang       ; fang moves 12 on, its jump keeps aiming at pit
        mov.i   fang, @fang
        jmp.a   loop
fang    jmp.a   $1, $0
pit     dat     #-12, #12
        end     loop
