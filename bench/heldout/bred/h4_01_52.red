;redcode
;name 01_52.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 09_35.red
;parents 02_51.red 01_51.red
;generation 131
;assert 1
spl.i  #   65 , <   37
mov.i  >   22 , {   -1
mov.i  $   37 , <   35
mov.i  {   78 , {   74
djn.ab $   -3 , {   76
end 0
;species 10_50.red
;wins 10
;score 180
