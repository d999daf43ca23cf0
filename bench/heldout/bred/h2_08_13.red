;redcode
;name 08_13.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 19_20.red
;parents 09_12.red 08_11.red
;generation 69
;assert 1
mov.x  #   55 , $    7
spl.i  #   75 , {   -1
mov.i  *   60 , {   -1
mov.i  *   66 , {   -3
mov.i  *   66 , {   -3
end 1
;species 11_19.red
;wins 12
;score 192
