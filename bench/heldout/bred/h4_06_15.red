;redcode
;name 06_15.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 09_35.red
;parents 05_15.red 04_14.red
;generation 121
;assert 1
spl.i  #   42 , >   28
mov.i  {   65 , {    1
mov.i  *   41 , {   -1
mov.i  {   -1 , {   75
djn.f  $   -2 , {   32
end 0
;species 05_17.red
;wins 15
;score 186
