;redcode
;name 06_14.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 08_16.red
;parents 05_14.red 04_14.red
;generation 485
;assert 1
spl.ab #    0 , >   55
mov.i  #   48 , }   50
mov.i  {   74 , {   30
mov.i  *   38 , {   -1
djn.a  $   78 , *    0
end 0
;species 09_07.red
;wins 6
;score 192
