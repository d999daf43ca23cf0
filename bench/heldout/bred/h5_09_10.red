;redcode
;name 09_10.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 08_16.red
;parents 08_09.red 07_09.red
;generation 488
;assert 1
spl.ab #   30 , >   12
mov.i  #   48 , }   49
mov.i  }   75 , {   -1
mov.i  *   36 , {   -1
djn.a  $   78 , *    0
end 0
;species 09_07.red
;wins 6
;score 210
