;redcode
;name 19_55.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 02_61.red
;parents 20_55.red 21_55.red
;generation 94
;assert 1
spl.ba #    0 , *   29
mov.i  @   55 , {    0
mov.i  {   62 , {   -1
mov.i  }   24 , {   77
mov.i  >   26 , {   76
end 0
;species 15_54.red
;wins 12
;score 217
