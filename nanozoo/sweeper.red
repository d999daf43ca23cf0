;redcode-94
;name Sweeper
;author Quillora Team
;strategy Core clear: overwrites the core cell by cell, stepping over itself.
;assert 1

gate    dat     #0, #4
loop    mov.i   bomb, >gate
        jmp.a   loop
bomb    dat     #0, #2
        end     loop
