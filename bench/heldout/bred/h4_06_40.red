;redcode
;name 06_40.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 09_35.red
;parents 05_39.red 05_40.red
;generation 110
;assert 1
spl.ab #   69 , {    0
mov.i  >   28 , {   -1
mov.i  >   23 , {    1
mov.i  >   41 , {    1
mov.i  *   33 , {   75
end 0
;species 04_38.red
;wins 13
;score 179
