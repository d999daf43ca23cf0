;redcode
;name 07_73.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 08_05.red
;parents 06_74.red 07_75.red
;generation 67
;assert 1
spl.ab #   31 , <   56
mov.i  <   51 , }   -1
mov.i  #    6 , }    1
djn.i  $    9 , {   43
end 0
;species 06_09
;wins 17
;score 152
