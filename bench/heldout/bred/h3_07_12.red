;redcode
;name 07_12.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 05_13.red
;parents 07_13.red 08_14.red
;generation 114
;assert 1
spl.i  #   49 , >   68
mov.i  {    0 , >   22
mov.i  >   56 , {   -4
mov.i  >   63 , {   -3
mov.i  }   27 , {   -2
end 0
;species 01_15.red
;wins 15
;score 205
