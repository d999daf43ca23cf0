;redcode
;name 06_38.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 07_37.red
;parent 06_37.red
;generation 255
;assert 1
spl.f  #   75 , $   46
mov.i  #   55 , }   31
mov.i  *   49 , {    0
mov.i  $   23 , {   69
end 0
;species 06_37.red
