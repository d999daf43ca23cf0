;redcode-94
;name nanozoo r03-19_12
;author Quillora
;strategy imp: bred by Quillora, run 3 (seed 3303; crossmode 2, xsize 40, ysize 20, rounds 50), cell 19_12, generation 289
;zoo run 3 species 13_09 pattern SPL.B_#>_MOV.I_<$_SPL.I_*<_MOV.I_#{_MOV.I_#$
;assert 1
spl.b  #   31 , >   39
mov.i  <   52 , $   -2
spl.i  *    1 , <   31
mov.i  #   -2 , {   65
mov.i  #   60 , $    1
end 0
