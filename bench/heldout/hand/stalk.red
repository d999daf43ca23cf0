;redcode-94
;name Stalk
;author Quillora Team
;strategy Scanner into clear: scans by fives, then clears from what it found.
;assert CORESIZE==80 && MAXLENGTH>=5

loop    add.ab  #5, ptr
ptr     jmz.b   loop, $8
clear   mov.i   bomb, >ptr
        djn.b   clear, #40
bomb    dat     #0, #0
        end     loop
