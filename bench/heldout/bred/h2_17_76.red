;redcode
;name 17_76.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 19_20.red
;parents 18_77.red 17_77.red
;generation 95
;assert 1
mov.x  #    4 , }   17
spl.ab #   42 , }    6
mov.i  *   54 , <   -4
mov.i  *   37 , {   -1
mod.i  #   61 , {   -1
end 0
;species 14_76.red
