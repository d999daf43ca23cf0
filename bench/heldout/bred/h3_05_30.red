;redcode
;name 05_30.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 07_28.red
;parents 04_30.red 03_30.red
;generation 132
;assert 1
spl.i  #   37 , {   47
mov.i  *   74 , {    0
mov.i  #   17 , <   78
djn.ab @    0 , <   -3
mov.i  #   15 , $    1
end 0
;species 05_28.red
;wins 11
;score 179
