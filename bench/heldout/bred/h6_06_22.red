;redcode
;name 06_22.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 09_29.red
;parents 05_21.red 05_20.red
;generation 75
;assert 1
spl.ab #   -3 , >   53
mov.i  {   52 , <   -1
mov.i  <   30 , {   -2
mod.i  <   70 , {   -1
end 0
;species 08_13
