;redcode-94
;name Tandem
;author Quillora Team
;strategy Imp train: two processes walking one imp.
;assert CORESIZE==80 && MAXLENGTH>=5

start   spl.a   $1, $0
imp     mov.i   #0, $1
        end     start
