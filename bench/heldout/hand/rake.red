;redcode-94
;name Rake
;author Quillora Team
;strategy Core clear: two dat moves a cycle up through the core, the gate kept by the bomb.
;assert CORESIZE==80 && MAXLENGTH>=5

gate    dat     #0, #5
loop    mov.i   bomb, >gate
        mov.i   bomb, >gate
        jmp.a   loop
bomb    dat     #0, #5
        end     loop
