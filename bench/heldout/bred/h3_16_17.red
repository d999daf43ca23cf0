;redcode
;name 16_17.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 21_17.red
;parents 17_17.red 18_16.red
;generation 128
;assert 1
spl.i  #   47 , <   17
spl.a  #   39 , <   17
mov.i  <   57 , <   40
mov.i  {   27 , <   62
mov.i  $   -2 , >   45
end 0
;species 17_17.red
;wins 1
;score 168
