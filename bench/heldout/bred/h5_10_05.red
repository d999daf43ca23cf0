;redcode
;name 10_05.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 08_16.red
;parents 09_04.red 09_05.red
;generation 480
;assert 1
spl.ab #    0 , >   12
mov.f  #   48 , }   48
mov.i  @   77 , {   -1
mov.i  >   37 , {   -1
djn.a  $   78 , *    0
end 0
;species 09_07.red
;wins 6
;score 184
