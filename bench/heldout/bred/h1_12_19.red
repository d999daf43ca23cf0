;redcode
;name 12_19.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 07_37.red
;parent 11_18.red
;generation 239
;assert 1
spl.ab #    0 , >   66
mov.f  #   57 , }   35
mov.i  *   48 , {    0
mov.i  >   20 , {   76
djn.ab $   -2 , {   58
end 0
;species 11_08.red
;wins 8
;score 184
