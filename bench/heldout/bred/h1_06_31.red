;redcode
;name 06_31.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 07_37.red
;parent 07_32.red
;generation 236
;assert 1
spl.x  #   42 , *   69
mov.f  #   57 , }   45
mov.i  *   49 , {    0
mov.i  >   23 , {   76
djn.ab $   -2 , <   59
end 0
;species 11_08.red
;wins 12
;score 177
