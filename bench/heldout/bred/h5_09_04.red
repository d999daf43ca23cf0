;redcode
;name 09_04.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 08_16.red
;parents 08_04.red 08_05.red
;generation 482
;assert 1
spl.ab #    0 , >   12
mov.f  #   48 , }   49
mov.i  }   75 , {   -1
mov.i  >   37 , {   -1
djn.a  $   78 , *    0
end 0
;species 09_07.red
