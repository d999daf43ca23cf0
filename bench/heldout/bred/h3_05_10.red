;redcode
;name 05_10.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 05_13.red
;parents 05_11.red 06_11.red
;generation 119
;assert 1
spl.a  #   49 , >   68
mov.i  {    0 , >   22
mov.i  >   56 , {   -4
mov.i  >   64 , {   -3
mov.i  }   27 , {   -2
end 0
;species 01_15.red
;wins 11
;score 196
