;redcode
;name 01_68.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 03_72.red
;parents 02_69.red 01_69.red
;generation 65
;assert 1
spl.x  #    7 , {   73
mov.i  *   43 , }    0
mov.i  #    7 , }    1
spl.i  <   17 , <   42
end 0
;species 18_11
;wins 19
;score 134
