;redcode
;name 01_10.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 08_16.red
;parents 02_09.red 01_09.red
;generation 466
;assert 1
spl.b  #   -1 , >   11
mov.i  >   49 , {    0
mov.ab >   75 , {    1
mov.i  {   36 , {   -1
djn.f  $   79 , {   -2
end 0
;species 06_05.red
;wins 11
;score 179
