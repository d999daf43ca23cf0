;redcode-94
;name Quire
;author Quillora Team
;strategy Paper: three moves a copy, then back to the split.
;assert CORESIZE==80 && MAXLENGTH>=5

paper   spl.a   @0, >43
        mov.i   }paper, >paper
        mov.i   }paper, >paper
        mov.i   }paper, >paper
        jmp.a   paper, }-30
        end     paper
