;redcode
;name 08_29.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 07_37.red
;parent 09_30.red
;generation 238
;assert 1
spl.x  #   42 , *   69
mov.f  #   57 , }   37
mov.i  *   49 , {    0
mov.i  >   23 , {   76
djn.ab $   -2 , <   59
end 0
;species 11_08.red
;wins 8
;score 171
