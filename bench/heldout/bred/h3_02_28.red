;redcode
;name 02_28.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 05_13.red
;parents 01_28.red 01_27.red
;generation 123
;assert 1
spl.ba #   49 , >   68
mov.f  {    0 , >   22
mov.i  *   58 , <   -6
mov.i  >   63 , {   -3
mov.i  }   14 , {   -2
end 0
;species 01_15.red
;wins 12
;score 176
