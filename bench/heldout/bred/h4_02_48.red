;redcode
;name 02_48.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 09_35.red
;parents 03_47.red 02_47.red
;generation 110
;assert 1
spl.x  #   69 , {    0
mov.i  >   28 , {   -1
mov.i  >   23 , {    1
mov.i  >   42 , {    1
mov.i  *   33 , {   75
end 0
;species 03_46.red
;wins 13
;score 208
