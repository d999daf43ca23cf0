;redcode
;name 09_40.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 07_37.red
;parent 09_39.red
;generation 262
;assert 1
spl.b  #   63 , *    1
mov.i  #   57 , }   31
mov.i  *   49 , {    0
mov.i  >   25 , {   70
djn.x  $   -3 , <   56
end 0
;species 11_08.red
;wins 9
;score 172
