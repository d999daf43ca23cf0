;redcode
;name 01_17.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 08_16.red
;parents 02_16.red 01_16.red
;generation 476
;assert 1
spl.a  #   49 , >   41
mov.i  >   49 , {   25
mov.i  }   75 , {    1
mov.i  {   35 , {   -1
djn.f  $   79 , {   -2
end 0
;species 06_05.red
;wins 3
;score 160
