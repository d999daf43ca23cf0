;redcode-94
;name Mop
;author Quillora Team
;strategy Spl clear: many processes wipe the core downward with dat.
;assert CORESIZE==80 && MAXLENGTH>=5

start   spl.a   #0, $0
loop    mov.i   bomb, <gate
        djn.f   loop, <gate
bomb    dat     #0, #-2
gate    dat     #0, #-3
        end     start
