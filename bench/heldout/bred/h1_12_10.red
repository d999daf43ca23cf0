;redcode
;name 12_10.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 07_37.red
;parent 12_09.red
;generation 238
;assert 1
spl.a  #   41 , >   65
mov.i  #   56 , }   34
mov.i  *   66 , {    0
mov.i  >   26 , {   75
djn.x  $   -2 , }   58
end 0
;species 11_08.red
;wins 8
;score 194
