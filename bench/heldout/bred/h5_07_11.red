;redcode
;name 07_11.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 08_16.red
;parents 06_10.red 05_09.red
;generation 486
;assert 1
spl.ab #    0 , >   12
mov.i  #   48 , }   49
mov.i  }   75 , {   -1
mov.i  *   35 , {   -1
djn.a  $   78 , *    0
end 0
;species 09_07.red
;wins 7
;score 207
