;redcode
;name 21_22.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 19_20.red
;parents 20_21.red 20_22.red
;generation 80
;assert 1
mov.x  #   40 , $    6
spl.a  #   77 , {   -1
mov.i  *   54 , {    0
mov.i  *   65 , {   -3
mov.i  *   23 , {   -3
end 1
;species 11_19.red
;wins 17
;score 201
