;redcode-94
;name nanozoo r08-07_12
;author Quillora
;strategy clear: bred by Quillora, run 8 (seed 8808; crossmode 2, xsize 60, ysize 30, rounds 150, randomspecies yes), cell 07_12, generation 187
;zoo run 8 species 17_07 pattern SPL.AB_#>_MOV.I_${_MOV.I_${_DJN.I_$$_SPL.B_<<
;assert 1
spl.ab #   72 , >   21
mov.i  $   53 , {   -1
mov.i  $   28 , {   -2
djn.i  $   -2 , $   -3
spl.b  <   16 , <   62
end 0
