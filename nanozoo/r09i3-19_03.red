;redcode-94
;name nanozoo r09i3-19_03
;author Quillora
;strategy stone: bred by Quillora, run 9 island 3 (seed 9909; crossmode 1, xsize 40, ysize 20, rounds 100), cell 19_03, generation 198
;zoo run 9 species 19_03 pattern ADD.B_#@_SPL.I_#@_MOV.I_${_MOV.I_#}_DJN.I_@@
;assert 1
add.b  #    0 , @   65
spl.i  #   61 , @   35
mov.i  $   70 , {   -1
mov.i  #    2 , }    1
djn.i  @   12 , @   69
end 0
