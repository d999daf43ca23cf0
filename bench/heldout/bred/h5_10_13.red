;redcode
;name 10_13.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 08_16.red
;parents 10_14.red 09_13.red
;generation 487
;assert 1
spl.ba #    1 , >   66
mov.f  #   48 , }   48
mov.i  }   75 , {   30
mov.i  *    2 , {   -1
djn.a  $   78 , *    0
end 0
;species 09_07.red
;wins 17
;score 192
