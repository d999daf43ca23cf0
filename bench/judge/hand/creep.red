;redcode-94
;name Creep
;author Quillora Team
;strategy Imp: two processes walk one imp, so a single bomb on it does not end it.
;assert CORESIZE==80 && MAXLENGTH>=5

start   spl.a   imp, $0
imp     mov.i   $0, $1
        end     start
