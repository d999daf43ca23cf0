;redcode
;name 07_13.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 07_37.red
;parent 06_14.red
;generation 258
;assert 1
spl.f  #   38 , >   72
mov.i  {   35 , }   79
mov.i  *   40 , {   -1
div.i  <   33 , {   76
djn.a  $   -1 , @   79
end 0
;species 05_14.red
;wins 3
;score 216
