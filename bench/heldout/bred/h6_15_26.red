;redcode
;name 15_26.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 19_49.red
;parents 16_26.red 16_27.red
;generation 60
;assert 1
spl.x  #   61 , >   72
spl.b  #    0 , <    0
mov.i  {   33 , <   78
mov.i  }    1 , }    1
mov.i  }   11 , }    0
end 0
;species 06_12
;wins 18
;score 171
