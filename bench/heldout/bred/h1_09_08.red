;redcode
;name 09_08.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 07_37.red
;parent 09_09.red
;generation 234
;assert 1
spl.f  #   41 , {   66
mov.i  #   55 , }   33
mov.i  *   50 , {    0
mov.i  >    6 , {   76
djn.ab @   -2 , <   58
end 0
;species 11_08.red
;wins 11
;score 170
