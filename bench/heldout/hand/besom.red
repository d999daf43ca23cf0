;redcode-94
;name Besom
;author Quillora Team
;strategy Clear into imp: a downward clear that ends by becoming an imp.
;assert CORESIZE==80 && MAXLENGTH>=5

loop    mov.i   gate, <gate
        djn.b   loop, #70
        mov.i   #0, $1
gate    dat     #0, #-4
        end     loop
