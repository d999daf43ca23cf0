;redcode
;name 12_73.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 19_20.red
;parents 12_74.red 11_73.red
;generation 86
;assert 1
spl.ba #   72 , $   71
mov.i  }   54 , {   -4
mov.i  {   20 , {   -1
mod.i  }   68 , {   -2
end 0
;species 12_73.red
;wins 16
;score 201
