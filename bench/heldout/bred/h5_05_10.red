;redcode
;name 05_10.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 08_16.red
;parents 04_11.red 05_12.red
;generation 488
;assert 1
spl.i  #    0 , >   12
mov.i  #   48 , }   49
mov.i  }   74 , {   30
mov.i  *   35 , {   -1
djn.a  $   78 , *    0
end 0
;species 09_07.red
;wins 5
;score 195
