;redcode
;name 05_27.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 05_13.red
;parents 04_28.red 03_28.red
;generation 121
;assert 1
spl.ba #   49 , >   68
mov.i  {    0 , >   21
mov.i  *   58 , <   -6
mov.i  >   63 , {   -3
mov.i  }   13 , {   -2
end 0
;species 01_15.red
;wins 13
;score 173
