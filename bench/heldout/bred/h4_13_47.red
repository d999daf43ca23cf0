;redcode
;name 13_47.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 13_55.red
;parents 13_48.red 14_49.red
;generation 143
;assert 1
spl.i  #   69 , {    0
spl.a  #    3 , <   76
mov.i  #   58 , }   -1
mov.i  }   25 , <   74
mov.i  $   -2 , }   34
end 0
;species 13_47.red
;wins 10
;score 195
