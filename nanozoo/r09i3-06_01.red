;redcode-94
;name nanozoo r09i3-06_01
;author Quillora
;strategy stone: bred by Quillora, run 9 island 3 (seed 9909; crossmode 1, xsize 40, ysize 20, rounds 100), cell 06_01, generation 185
;zoo run 9 species 06_01 pattern SPL.I_#>_MOV.I_$<_MOV.I_${_DJN.I_${_ADD.F_$#
;assert 1
spl.i  #    0 , >   76
mov.i  $   56 , <   -1
mov.i  $   18 , {   -1
djn.i  $   -2 , {   -2
add.f  $   17 , #   79
end 1
