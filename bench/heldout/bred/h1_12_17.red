;redcode
;name 12_17.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 07_37.red
;parent 12_18.red
;generation 239
;assert 1
spl.ab #    0 , >   66
mov.f  #   57 , }   34
mov.i  *   48 , {   -1
mov.i  >   20 , {   76
djn.ab $   -2 , {   58
end 0
;species 11_08.red
;wins 9
;score 167
