;redcode
;name 09_07.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 08_16.red
;parents 10_08.red 10_09.red
;generation 468
;assert 1
spl.b  #   49 , >   41
mov.i  >    6 , {   30
mov.i  *   75 , {    1
mov.i  <   36 , {   -1
djn.i  $   79 , {   -2
end 0
;species 06_05.red
;wins 7
;score 181
