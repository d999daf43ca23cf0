;redcode
;name 07_39.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 19_49.red
;parents 07_38.red 06_38.red
;generation 64
;assert 1
spl.i  #    0 , #   -4
spl.a  #   32 , <    0
mov.i  <   33 , <   78
mov.i  >   18 , }    1
seq.b  @   33 , {   46
end 0
;species 11_12
;wins 22
;score 178
