;redcode
;name 01_27.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 09_35.red
;parents 01_26.red 02_27.red
;generation 134
;assert 1
spl.i  #   41 , >   53
mov.i  {   64 , {   -1
mov.i  *   15 , {   79
mov.i  {   77 , {   76
djn.a  $   -1 , {   71
end 0
;species 03_20.red
;wins 3
;score 185
