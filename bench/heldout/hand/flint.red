;redcode-94
;name Flint
;author Quillora Team
;strategy Stone: bombs every sixth cell with a dat, bomb first, step after.
;assert CORESIZE==80 && MAXLENGTH>=5

loop    mov.i   rock, @rock
        add.ab  #6, rock
        jmp.a   loop
rock    dat     #0, #6
        end     loop
