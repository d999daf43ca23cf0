;redcode
;name 14_41.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 19_49.red
;parents 14_42.red 14_43.red
;generation 64
;assert 1
spl.i  *   60 , >   72
spl.i  #   12 , <    0
mov.i  <   33 , <   78
mov.i  <   40 , }    1
mov.i  }   18 , }    0
end 0
;species 05_09
;wins 15
;score 179
