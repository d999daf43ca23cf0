;redcode-94
;name Shift
;author Quillora Team
;strategy Stone into clear: a stone of step 5 whose pointer runs out, then a clear with the same bomb.
;assert CORESIZE==80 && MAXLENGTH>=5

loop    add.ab  #5, ptr
        mov.i   ptr, @ptr
        djn.b   loop, #15
clear   mov.i   ptr, <ptr
ptr     jmp.a   clear, #0
        end     loop
