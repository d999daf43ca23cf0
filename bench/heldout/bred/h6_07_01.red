;redcode
;name 07_01.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 08_05.red
;parents 06_77.red 07_77.red
;generation 65
;assert 1
spl.ab #   57 , }   13
mov.i  <   71 , {   23
mov.i  $   33 , {   -2
mov.i  $   32 , {   -2
end 0
;species 00_05
;wins 16
;score 185
