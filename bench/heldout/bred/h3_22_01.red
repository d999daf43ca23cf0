;redcode
;name 22_01.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 16_22.red
;parents 21_02.red 20_03.red
;generation 127
;assert 1
spl.x  #   61 , <   49
mov.i  @   76 , {    0
mov.i  $   27 , {   78
mov.x  >   57 , <   77
mov.i  #   18 , $    1
end 0
;species 15_01.red
;wins 14
;score 153
