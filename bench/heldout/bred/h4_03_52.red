;redcode
;name 03_52.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 09_35.red
;parents 02_51.red 01_52.red
;generation 138
;assert 1
spl.f  #   65 , #   37
mov.i  >   23 , {   -1
mov.i  $   37 , <   35
mov.i  {   78 , {   74
mov.ab $   -3 , {   76
end 0
;species 03_52.red
