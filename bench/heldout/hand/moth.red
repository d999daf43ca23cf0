;redcode-94
;name Moth
;author Quillora Team
;strategy Paper: two moves a copy, looping through a djn that bombs by decrement.
;assert CORESIZE==80 && MAXLENGTH>=5

paper   spl.a   @0, >31
        mov.i   }paper, >paper
        mov.i   }paper, >paper
        djn.b   paper, <-15
        end     paper
