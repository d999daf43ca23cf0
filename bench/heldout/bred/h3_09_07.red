;redcode
;name 09_07.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 05_13.red
;parents 08_08.red 09_09.red
;generation 114
;assert 1
spl.i  #   37 , <   65
mov.i  @   76 , {    0
mov.i  <   56 , <   41
mov.i  >   27 , <   62
jmp.ab $   -3 , >   45
end 0
;species 08_09.red
;wins 12
;score 185
