;redcode
;name 09_15.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 08_16.red
;parents 08_14.red 08_13.red
;generation 467
;assert 1
spl.b  #   49 , >   41
mov.i  >    6 , {   29
mov.i  *   75 , {    1
mov.i  <   36 , {   -1
djn.i  $   79 , {   -2
end 0
;species 06_05.red
;wins 15
;score 186
