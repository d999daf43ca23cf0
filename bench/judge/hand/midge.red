;redcode-94
;name Midge
;author Quillora Team
;strategy Decrement stream: a djn loop that decrements a new cell every cycle, then a dat bomb now and then.
;assert CORESIZE==80 && MAXLENGTH>=5

loop    djn.b   $0, <tail
        mov.i   tail, <tail
        jmp.a   loop, $0
tail    dat     #0, #-6
        end     loop
