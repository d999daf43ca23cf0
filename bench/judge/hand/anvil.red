;redcode-94
;name Anvil
;author Quillora Team
;strategy Stone: steps of 29 over the whole core, the bomb its own pointer.
;assert CORESIZE==80 && MAXLENGTH>=5

loop    add.ab  #29, ptr
        mov.i   ptr, @ptr
        jmp.a   loop, $0
ptr     dat     #0, #11
        end     loop
