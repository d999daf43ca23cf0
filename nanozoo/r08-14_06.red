;redcode-94
;name nanozoo r08-14_06
;author Quillora
;strategy paper+stone: bred by Quillora, run 8 (seed 8808; crossmode 2, xsize 60, ysize 30, rounds 150, randomspecies yes), cell 14_06, generation 183
;zoo run 8 species 16_09 pattern SPL.A_#>_MOV.I_${_MOV.I_*{_DJN.I_$$_MUL.AB_$#
;assert 1
spl.a  #   73 , >   21
mov.i  $   34 , {   -1
mov.i  *   30 , {    0
djn.i  $   -2 , $   -3
mul.ab $   33 , #   22
end 0
