;redcode-94
;name Scroll
;author Quillora Team
;strategy Paper: splits to each copy it writes, the copies 31 apart.
;assert CORESIZE==80 && MAXLENGTH>=5

paper   spl.a   @0, >31
        mov.i   }paper, >paper
        mov.i   }paper, >paper
        mov.i   }paper, >paper
        jmp.a   paper, <-21
        end     paper
