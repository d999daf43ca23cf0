;redcode-94
;name nanozoo r01-03_74
;author Quillora
;strategy clear: bred by Quillora, run 1 (seed 1101; crossmode 0, xsize 77, ysize 21, rounds 100), cell 03_74, generation 178
;zoo run 1 species 03_74 pattern SPL.A_#{_MOV.I_${_MOV.I_$>_SPL.I_${
;assert 1
spl.a  #   60 , {    0
mov.i  $   73 , {   -1
mov.i  $    0 , >    1
spl.i  $   -2 , {   11
end 0
