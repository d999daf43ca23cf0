;redcode-94
;name nanozoo r08-23_12
;author Quillora
;strategy paper: bred by Quillora, run 8 (seed 8808; crossmode 2, xsize 60, ysize 30, rounds 150, randomspecies yes), cell 23_12, generation 184
;zoo run 8 species 18_18 pattern SPL.I_#>_MOV.I_>{_MOV.I_@{_DJN.I_$$
;assert 1
spl.i  #   73 , >   21
mov.i  >   34 , {    0
mov.i  @   47 , {   -2
djn.i  $   -2 , $   -3
end 0
