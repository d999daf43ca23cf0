;redcode-94
;name Wiper
;author Quillora Team
;strategy Core clear: one process clears downward, a spl bomb and then a dat on each cell.
;assert CORESIZE==80 && MAXLENGTH>=5

gate    dat     #0, #-3
loop    mov.i   sp, <gate
        mov.i   gate, @gate
        jmp.a   loop, $0
sp      spl.a   #0, $0
        end     loop
