;redcode-94
;name Mayfly
;author Quillora Team
;strategy Paper: splits into the copy it is writing; every pass nicks two cells.
;assert 1

paper   spl.a   @0, <18
        mov.i   }-1, >-1
        mov.i   }-2, >-2
        mov.i   }-3, >-3
        jmp.a   paper, >34
        end     paper
