;redcode-94
;name nanozoo r08-22_06
;author Quillora
;strategy paper: bred by Quillora, run 8 (seed 8808; crossmode 2, xsize 60, ysize 30, rounds 150, randomspecies yes), cell 22_06, generation 177
;zoo run 8 species 03_15 pattern SPL.I_#>_MOV.I_@{_MOV.I_{{_DJN.I_$$_MUL.AB_${
;assert 1
spl.i  #   73 , >   21
mov.i  @   34 , {   -1
mov.i  {   47 , {   -2
djn.i  $   -2 , $   -3
mul.ab $   33 , {   13
end 0
