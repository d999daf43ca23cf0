;redcode-94
;name Imp Spiral
;author Quillora Team
;strategy Four processes walk a three-point imp spiral (step 27 = 81/3).
;assert 1

start   spl.a   $1, $0          ; two processes
        spl.a   jump, $0        ; each splits: add, jump, add, jump
        add.ab  #27, jump       ; aim the next jump 27 cells further
imp     mov.i   #0, $27
jump    jmp.a   @0, imp         ; enter the spiral at imp, imp+27, imp+54
        end     start
