;redcode-94
;name Backstep
;author Quillora Team
;strategy Core clear: two bombs a loop, walking down the core; the gate resets itself.
;assert 1

loop    mov.i   bomb, <gate
        mov.i   bomb, <gate
        jmp.a   loop
bomb    dat     #0, #-4
gate    dat     #0, #-4
        end     loop
