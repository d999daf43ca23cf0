;redcode
;name 08_45.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 10_50.red
;parents 08_44.red 07_44.red
;generation 66
;assert 1
spl.x  #    0 , }   -4
spl.x  #   22 , <    0
mov.i  <   33 , <   78
mov.i  >   11 , }    1
mov.i  >   24 , }    0
end 0
;species 05_07
;wins 13
;score 183
