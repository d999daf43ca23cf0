;redcode
;name 09_51.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 07_16.red
;parents 10_51.red 11_52.red
;generation 120
;assert 1
spl.i  #   59 , >   27
mov.i  >   23 , {   -1
mov.i  $   37 , <   35
mov.i  {   78 , {   74
djn.a  $   -3 , >   37
end 0
;species 11_53.red
;wins 11
;score 176
