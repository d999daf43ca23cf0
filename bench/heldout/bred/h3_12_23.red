;redcode
;name 12_23.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 05_13.red
;parents 12_22.red 11_21.red
;generation 118
;assert 1
spl.b  #   49 , >   68
mov.i  {    0 , >   22
mov.i  >   56 , {   -4
mov.i  >   63 , {   -3
mov.i  *   23 , {   -2
end 0
;species 01_15.red
;wins 15
;score 191
