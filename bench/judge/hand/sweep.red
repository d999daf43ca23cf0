;redcode-94
;name Sweep
;author Quillora Team
;strategy Core clear: many processes clear upward with dats, the gate ahead of the code.
;assert CORESIZE==80 && MAXLENGTH>=5

start   spl.a   #0, $0
loop    mov.i   bomb, >gate
        djn.f   loop, <gate
bomb    dat     #0, #3
gate    dat     #0, #2
        end     start
