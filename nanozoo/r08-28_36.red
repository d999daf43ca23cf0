;redcode-94
;name nanozoo r08-28_36
;author Quillora
;strategy paper: bred by Quillora, run 8 (seed 8808; crossmode 2, xsize 60, ysize 30, rounds 150, randomspecies yes), cell 28_36, generation 180
;zoo run 8 species 09_18 pattern SPL.I_#>_MOV.I_<{_MOV.I_<{_DJN.I_$$_SPL.I_$$
;assert 1
spl.i  #   74 , >   21
mov.i  <   42 , {   -1
mov.i  <   33 , {   -2
djn.i  $   -2 , $   -3
spl.i  $   33 , $   48
end 0
