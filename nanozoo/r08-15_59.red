;redcode-94
;name nanozoo r08-15_59
;author Quillora
;strategy paper+clear: bred by Quillora, run 8 (seed 8808; crossmode 2, xsize 60, ysize 30, rounds 150, randomspecies yes), cell 15_59, generation 182
;zoo run 8 species 15_00 pattern SPL.I_#>_MOV.I_<{_MOV.I_*{_DJN.I_$$_MOV.I_${
;assert 1
spl.i  #   73 , >   21
mov.i  <   34 , {   -1
mov.i  *   33 , {   -2
djn.i  $   -2 , $   -3
mov.i  $   61 , {    8
end 0
