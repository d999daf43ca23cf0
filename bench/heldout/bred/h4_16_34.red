;redcode
;name 16_34.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 06_39.red
;parents 15_35.red 16_36.red
;generation 105
;assert 1
spl.i  #   69 , {    0
mov.i  >   32 , {   -1
mov.i  >   32 , {   -1
mov.i  >   59 , <   41
mov.i  {    0 , <   76
end 0
;species 16_34.red
;wins 11
;score 179
