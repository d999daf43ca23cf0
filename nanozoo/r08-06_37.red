;redcode-94
;name nanozoo r08-06_37
;author Quillora
;strategy paper: bred by Quillora, run 8 (seed 8808; crossmode 2, xsize 60, ysize 30, rounds 150, randomspecies yes), cell 06_37, generation 183
;zoo run 8 species 01_17 pattern SPL.I_#>_MOV.I_*{_MOV.I_>{_DJN.I_$$_DJN.I_${
;assert 1
spl.i  #   74 , >   21
mov.i  *   46 , {   -1
mov.i  >   12 , {   -2
djn.i  $   -2 , $   -3
djn.i  $   -2 , {   21
end 0
