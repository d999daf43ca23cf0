;redcode-94
;name nanozoo r01-01_08
;author Quillora
;strategy paper: bred by Quillora, run 1 (seed 1101; crossmode 0, xsize 77, ysize 21, rounds 100), cell 01_08, generation 181
;zoo run 1 species 05_10 pattern SPL.X_#{_MOV.I_@{_MOV.I_@{_MOV.I_$>_DJN.I_${
;assert 1
spl.x  #   60 , {    0
mov.i  @   73 , {   -1
mov.i  @   73 , {   -1
mov.i  $    0 , >    1
djn.i  $   -2 , {   10
end 0
