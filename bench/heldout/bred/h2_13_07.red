;redcode
;name 13_07.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 19_20.red
;parents 12_08.red 11_09.red
;generation 75
;assert 1
mov.x  @   55 , $    7
spl.i  #   75 , {   -1
mov.i  *   60 , {   -1
mov.i  *   66 , {   -3
mov.i  <   25 , {   -3
end 1
;species 11_19.red
;wins 10
;score 224
