;redcode
;name 01_18.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 09_35.red
;parents 01_17.red 02_16.red
;generation 144
;assert 1
spl.i  #   43 , >   46
mov.i  }   64 , {   -1
mov.i  *   66 , {   -1
mov.i  {   78 , {   75
mov.x  $   10 , {   32
end 0
;species 02_16.red
;wins 2
;score 222
