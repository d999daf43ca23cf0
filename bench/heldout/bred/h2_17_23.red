;redcode
;name 17_23.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 19_20.red
;parents 16_23.red 15_24.red
;generation 79
;assert 1
mov.x  #   54 , $    7
spl.i  #   75 , {   -1
mov.i  $   14 , {   -1
mov.i  *   66 , {   -3
mov.i  <   14 , {   -3
end 1
;species 11_19.red
;wins 20
;score 176
