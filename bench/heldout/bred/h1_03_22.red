;redcode
;name 03_22.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 07_37.red
;parent 04_22.red
;generation 249
;assert 1
spl.a  #   39 , >   71
mov.i  #   58 , }   30
mov.i  *   50 , {    0
mov.i  <   32 , {   76
djn.i  $   -2 , {   55
end 0
;species 11_08.red
;wins 10
;score 181
