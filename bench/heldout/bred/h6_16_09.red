;redcode
;name 16_09.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 08_05.red
;parents 15_10.red 14_10.red
;generation 69
;assert 1
spl.ba #   57 , *   51
spl.ab #   71 , {   32
mov.i  #   72 , {   -2
mov.i  $    6 , {   -2
djn.i  {    2 , {   77
end 0
;species 14_02
;wins 13
;score 185
