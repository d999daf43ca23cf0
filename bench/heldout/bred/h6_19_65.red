;redcode
;name 19_65.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 17_01.red
;parents 18_64.red 18_65.red
;generation 69
;assert 1
spl.a  $   -2 , $   52
spl.f  #    0 , {   30
mov.i  }   41 , >   -2
mov.i  >   30 , <   -2
mov.i  }    8 , <   42
end 1
;species 08_15
;wins 16
;score 207
