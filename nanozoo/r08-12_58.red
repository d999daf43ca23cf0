;redcode-94
;name nanozoo r08-12_58
;author Quillora
;strategy paper: bred by Quillora, run 8 (seed 8808; crossmode 2, xsize 60, ysize 30, rounds 150, randomspecies yes), cell 12_58, generation 179
;zoo run 8 species 05_10 pattern SPL.I_#>_MOV.I_>{_MOV.I_>{_DJN.I_$$_MUL.AB_##
;assert 1
spl.i  #   73 , >   21
mov.i  >   61 , {   -1
mov.i  >   33 , {   -2
djn.i  $   -2 , $   -3
mul.ab #   51 , #   33
end 0
