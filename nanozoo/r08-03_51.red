;redcode-94
;name nanozoo r08-03_51
;author Quillora
;strategy paper: bred by Quillora, run 8 (seed 8808; crossmode 2, xsize 60, ysize 30, rounds 150, randomspecies yes), cell 03_51, generation 185
;zoo run 8 species 09_02 pattern SPL.I_#>_MOV.I_>{_MOV.I_>{_DJN.F_$$
;assert 1
spl.i  #   62 , >   21
mov.i  >   33 , {    0
mov.i  >   12 , {   -2
djn.f  $   -2 , $   -3
end 0
