;redcode-94
;name Imp Broom
;author Quillora Team
;strategy Mix: clears the core once, walking down, then leaves as an imp.
;assert 1

loop    mov.i   gate, <gate
        djn.b   loop, #76
imp     mov.i   #0, $1
gate    dat     #0, #-3
        end     loop
