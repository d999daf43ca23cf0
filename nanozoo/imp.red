;redcode-94
;name Lone Imp
;author Quillora Team
;strategy A single imp: copies itself one cell ahead, forever.
;assert 1

imp     mov.i   #0, $1
        end     imp
