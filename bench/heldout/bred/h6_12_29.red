;redcode
;name 12_29.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 19_49.red
;parents 11_29.red 10_28.red
;generation 67
;assert 1
spl.x  #   50 , >   72
spl.i  #    0 , <    0
mov.i  <   33 , <   78
mov.i  }    1 , }    1
mov.i  }   11 , }    0
end 0
;species 02_19
;wins 2
;score 196
