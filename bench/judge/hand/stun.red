;redcode-94
;name Stun
;author Quillora Team
;strategy Stone of spl bombs: each hit cell starts a process that splits on the spot, the victim slowed.
;assert CORESIZE==80 && MAXLENGTH>=5

loop    add.ab  #13, ptr
        mov.i   sp, @ptr
ptr     jmp.a   loop, $7
sp      spl.a   #0, $0
        end     loop
