;redcode-94
;name Papyrus
;author Quillora Team
;strategy Paper: splits into the copy it is still writing, so copies multiply.
;assert 1

paper   spl.a   @0, >11
        mov.i   }-1, >-1
        mov.i   }-2, >-2
        mov.i   }-3, >-3
        jmp.a   paper, $0
        end     paper
