;redcode
;name 08_35.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 07_37.red
;parent 07_34.red
;generation 247
;assert 1
spl.i  #    5 , >   18
mov.f  #   58 , }   34
mov.i  }   48 , {    0
mov.i  }   22 , {   73
djn.i  $   -2 , {   56
end 0
;species 11_08.red
;wins 8
;score 179
