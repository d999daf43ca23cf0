;redcode
;name 05_53.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 09_35.red
;parents 04_53.red 03_54.red
;generation 133
;assert 1
spl.i  #   64 , <   37
mov.i  >   22 , {   -1
mov.i  $   37 , <   35
mov.i  {   78 , <   74
djn.ba $   -3 , {   76
end 0
;species 10_50.red
;wins 13
;score 172
