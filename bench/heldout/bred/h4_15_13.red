;redcode
;name 15_13.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 08_26.red
;parents 14_12.red 15_12.red
;generation 127
;assert 1
spl.a  #   41 , >   51
mov.i  }   67 , {   -1
mov.i  >   42 , {   -1
mov.i  {   -2 , {   75
djn.ab $   -2 , {   30
end 0
;species 15_16.red
;wins 11
;score 184
