;redcode-94
;name nanozoo r09i3-19_08
;author Quillora
;strategy clear: bred by Quillora, run 9 island 3 (seed 9909; crossmode 1, xsize 40, ysize 20, rounds 100), cell 19_08, generation 187
;zoo run 9 species 09_18 pattern SPL.I_#@_SPL.I_##_MOV.I_${_MOV.I_#}_DJN.X_${
;assert 1
spl.i  #    0 , @   53
spl.i  #   61 , #   35
mov.i  $   71 , {   -1
mov.i  #    1 , }    1
djn.x  $   12 , {   69
end 0
