;redcode
;name 01_60.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 02_61.red
;parents 02_59.red 02_58.red
;generation 93
;assert 1
spl.i  #   75 , {   49
mov.i  <   55 , {   46
mov.i  <   74 , {    1
mov.i  @   26 , {   77
mov.i  <   12 , {   -4
end 0
;species 02_61.red
;wins 16
;score 188
