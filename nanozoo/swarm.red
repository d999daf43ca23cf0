;redcode-94
;name Swarm
;author Quillora Team
;strategy Stone run by a stream of processes: each drops one bomb, then dies.
;assert 1

start   spl.a   #0, $0
        add.ab  #4, bomb
        mov.i   bomb, @bomb
bomb    dat     #0, #0
        end     start
