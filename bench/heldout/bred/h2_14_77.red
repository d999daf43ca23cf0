;redcode
;name 14_77.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 19_20.red
;parents 13_76.red 14_76.red
;generation 89
;assert 1
spl.ab #   42 , *    0
mov.i  @   55 , <   -4
mov.i  @    2 , {   -1
mod.x  $   61 , {   -2
end 0
;species 14_77.red
;wins 13
;score 197
