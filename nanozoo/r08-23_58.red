;redcode-94
;name nanozoo r08-23_58
;author Quillora
;strategy paper: bred by Quillora, run 8 (seed 8808; crossmode 2, xsize 60, ysize 30, rounds 150, randomspecies yes), cell 23_58, generation 174
;zoo run 8 species 19_07 pattern SPL.B_#>_MOV.I_>{_MOV.I_@{_DJN.I_$$_DJN.A_<*
;assert 1
spl.b  #   75 , >   21
mov.i  >   14 , {   -1
mov.i  @   28 , {   -2
djn.i  $   -2 , $   -3
djn.a  <   27 , *   -1
end 0
