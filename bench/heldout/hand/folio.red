;redcode-94
;name Folio
;author Quillora Team
;strategy Paper: the split pointer counts down, two moves a copy.
;assert CORESIZE==80 && MAXLENGTH>=5

paper   spl.a   @0, <21
        mov.i   }paper, >paper
        mov.i   }paper, >paper
        jmp.a   paper, >-12
        end     paper
