;redcode
;name 18_37.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 02_61.red
;parents 19_36.red 20_37.red
;generation 93
;assert 1
spl.ab #   -1 , *   42
spl.i  >   55 , {    0
mov.i  @   56 , {    2
mov.i  @   28 , {   77
end 0
;species 18_37.red
