;redcode-94
;name Vellum
;author Quillora Team
;strategy Paper: splits into the copy it makes with two moves, and decrements ahead.
;assert CORESIZE==80 && MAXLENGTH>=5

paper   spl.a   @0, >23
        mov.i   }paper, >paper
        mov.i   }paper, >paper
        jmp.a   paper, <-20
        end     paper
