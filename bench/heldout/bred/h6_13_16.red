;redcode
;name 13_16.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 09_29.red
;parents 14_17.red 13_17.red
;generation 74
;assert 1
spl.ab #   71 , {   32
spl.ab #   70 , *   58
mov.i  #   19 , <   -1
mov.i  <    1 , @   77
djn.i  #    3 , #   76
end 0
;species 12_10
