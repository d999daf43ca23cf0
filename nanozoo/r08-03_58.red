;redcode-94
;name nanozoo r08-03_58
;author Quillora
;strategy paper: bred by Quillora, run 8 (seed 8808; crossmode 2, xsize 60, ysize 30, rounds 150, randomspecies yes), cell 03_58, generation 188
;zoo run 8 species 19_08 pattern SPL.AB_#>_MOV.I_*{_MOV.I_>{_DJN.F_$$_MOV.AB_$@
;assert 1
spl.ab #   73 , >   21
mov.i  *   48 , {   -1
mov.i  >   13 , {   -2
djn.f  $   -2 , $   -3
mov.ab $   62 , @   54
end 0
