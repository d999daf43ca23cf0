;redcode-94
;name Spl Sweep
;author Quillora Team
;strategy Many processes run one clear loop; the gate restarts past the code.
;assert 1

gate    dat     #0, #5
start   spl.a   #0, $0
loop    mov.i   bomb, >gate
        djn.f   loop, >gate
bomb    dat     #0, #4
        end     start
