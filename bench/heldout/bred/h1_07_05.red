;redcode
;name 07_05.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 07_37.red
;parent 07_06.red
;generation 264
;assert 1
spl.i  #   62 , }    0
mov.i  #   57 , }   31
mov.i  *   49 , {    0
mov.i  @   26 , {   71
djn.x  $   -3 , <    0
end 0
;species 11_08.red
;wins 11
;score 184
