;redcode
;name 06_36.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 19_20.red
;parents 05_37.red 04_36.red
;generation 74
;assert 1
mov.i  }   36 , $    7
spl.x  #   -1 , {    0
mov.i  @   60 , {    1
mov.i  *   45 , {   -2
mov.i  #   60 , {   -1
end 0
;species 06_38.red
