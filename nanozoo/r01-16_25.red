;redcode-94
;name nanozoo r01-16_25
;author Quillora
;strategy paper+clear: bred by Quillora, run 1 (seed 1101; crossmode 0, xsize 77, ysize 21, rounds 100), cell 16_25, generation 207
;zoo run 1 species 15_27 pattern SPL.F_#{_MOV.I_${_MOV.I_@{_DJN.I_${
;assert 1
spl.f  #   59 , {    0
mov.i  $   70 , {   -1
mov.i  @   70 , {   -1
djn.i  $   -3 , {   28
end 0
