;redcode
;name 05_01.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 08_16.red
;parents 06_20.red 05_20.red
;generation 479
;assert 1
spl.ab #   63 , >   12
mov.i  #   48 , }   48
mov.i  }   75 , {   30
mov.i  *   36 , {   -1
djn.a  $   78 , *    0
end 0
;species 09_07.red
;wins 13
;score 189
