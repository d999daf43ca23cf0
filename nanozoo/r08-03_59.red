;redcode-94
;name nanozoo r08-03_59
;author Quillora
;strategy paper: bred by Quillora, run 8 (seed 8808; crossmode 2, xsize 60, ysize 30, rounds 150, randomspecies yes), cell 03_59, generation 190
;zoo run 8 species 19_08 pattern SPL.B_#>_MOV.I_*{_MOV.I_>{_DJN.F_$$_MOV.AB_$@
;assert 1
spl.b  #   73 , >   21
mov.i  *   48 , {   -1
mov.i  >   13 , {   -2
djn.f  $   -2 , $   -3
mov.ab $   19 , @   53
end 0
