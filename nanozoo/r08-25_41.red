;redcode-94
;name nanozoo r08-25_41
;author Quillora
;strategy paper: bred by Quillora, run 8 (seed 8808; crossmode 2, xsize 60, ysize 30, rounds 150, randomspecies yes), cell 25_41, generation 176
;zoo run 8 species 09_12 pattern SPL.I_#>_MOV.I_*{_MOV.I_<{_DJN.I_$$_SPL.AB_$@
;assert 1
spl.i  #   73 , >   21
mov.i  *   46 , {   -1
mov.i  <   33 , {   -2
djn.i  $   -2 , $   -3
spl.ab $   33 , @   -3
end 0
