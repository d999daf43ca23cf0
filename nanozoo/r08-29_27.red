;redcode-94
;name nanozoo r08-29_27
;author Quillora
;strategy paper: bred by Quillora, run 8 (seed 8808; crossmode 2, xsize 60, ysize 30, rounds 150, randomspecies yes), cell 29_27, generation 204
;zoo run 8 species 19_14 pattern SPL.B_#>_MOV.I_*{_MOV.I_<{_DJN.I_${
;assert 1
spl.b  #   50 , >   55
mov.i  *   76 , {    0
mov.i  <   61 , {   -2
djn.i  $   -2 , {   -3
end 0
