;redcode
;name 18_16.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 05_13.red
;parents 19_17.red 19_18.red
;generation 112
;assert 1
spl.i  #   47 , <   65
mov.i  $   75 , {    0
mov.i  <   57 , <   40
mov.i  {   27 , <   62
jmp.ab $   -2 , >   45
end 0
;species 19_17.red
;wins 34
;score 174
