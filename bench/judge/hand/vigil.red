;redcode-94
;name Vigil
;author Quillora Team
;strategy Bunker: a spl loop on the spot that keeps its process count up and decrements round it.
;assert CORESIZE==80 && MAXLENGTH>=5

start   spl.a   $0, <-10
        mov.i   <-3, <3
        djn.f   start, <-20
        end     start
