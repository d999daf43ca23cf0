;redcode
;name 06_33.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 02_61.red
;parents 07_33.red 08_33.red
;generation 92
;assert 1
spl.ab #   -2 , #   72
mov.i  >   54 , {    1
mov.i  @   64 , }    1
mov.i  @    9 , {   77
mov.i  {    9 , {   77
end 0
;species 09_34.red
;wins 12
;score 191
