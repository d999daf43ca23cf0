;redcode
;name 06_36.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 07_37.red
;parent 07_37.red
;generation 253
;assert 1
spl.f  #   64 , $   46
mov.i  #   55 , }   31
mov.i  *   49 , {    1
mov.i  $   23 , {   69
djn.x  $   -2 , {   58
end 0
;species 11_08.red
