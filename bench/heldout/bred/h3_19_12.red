;redcode
;name 19_12.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 05_13.red
;parents 18_12.red 19_11.red
;generation 117
;assert 1
spl.x  #   45 , <   65
mov.i  $   75 , {    0
mov.i  *   57 , <   40
mov.i  >   27 , <   62
djn.i  $   78 , $   38
end 0
;species 18_12.red
;wins 13
;score 167
