;redcode
;name 14_49.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 13_55.red
;parents 15_50.red 15_51.red
;generation 140
;assert 1
spl.i  #   69 , {    0
spl.a  #    3 , <   76
mov.i  #   57 , }   -1
mov.i  }   25 , <   74
djn.i  $   -2 , }   34
end 0
;species 15_55.red
;wins 15
;score 165
