;redcode
;name 22_25.red
;author anonymous
;strategy Evolved by Quillora 1.1a
;origin 16_22.red
;parents 23_24.red 23_23.red
;generation 125
;assert 1
spl.ab #   63 , >   49
mov.i  }   76 , {    0
mov.i  }    9 , <   78
jmp.f  $   -2 , @   39
jmp.x  $   -2 , <   39
end 0
;species 21_25.red
