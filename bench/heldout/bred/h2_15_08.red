;redcode
;name 15_08.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 19_20.red
;parents 14_09.red 13_10.red
;generation 74
;assert 1
mov.x  #   55 , $    7
spl.i  #   75 , {   -1
mov.i  *   72 , {   -1
mov.i  *   66 , {   -3
mov.i  <   25 , {   -3
end 0
;species 13_11.red
;wins 14
;score 185
