;redcode
;name 21_25.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 16_22.red
;parents 20_26.red 19_26.red
;generation 124
;assert 1
spl.x  #   26 , >   49
mov.i  >   75 , {    0
mov.i  >   27 , {   78
jmp.ab $   -2 , <   38
spl.i  #   -2 , *   -3
end 0
;species 21_25.red
