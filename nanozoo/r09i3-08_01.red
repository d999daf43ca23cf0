;redcode-94
;name nanozoo r09i3-08_01
;author Quillora
;strategy clear: bred by Quillora, run 9 island 3 (seed 9909; crossmode 1, xsize 40, ysize 20, rounds 100), cell 08_01, generation 179
;zoo run 9 species 08_01 pattern SPL.I_#}_MOV.I_$<_MOV.I_${_DJN.I_${
;assert 1
spl.i  #    0 , }   76
mov.i  $   56 , <   -1
mov.i  $   18 , {   -1
djn.i  $   -2 , {   -2
end 1
