;redcode
;name 08_55.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 10_50.red
;parents 09_54.red 09_53.red
;generation 79
;assert 1
spl.ba {   36 , >   64
spl.i  #   40 , $   35
mov.i  <   18 , <   -2
mov.i  >    8 , {   -2
mov.i  >   23 , {   75
end 1
;species 08_04
;wins 14
;score 203
