;redcode-94
;name Drift
;author Quillora Team
;strategy Imp: one instruction that walks through the core.
;assert CORESIZE==80 && MAXLENGTH>=5

imp     mov.i   #12, $1
        end     imp
