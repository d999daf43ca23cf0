;redcode-94
;name nanozoo r09i3-20_13
;author Quillora
;strategy clear: bred by Quillora, run 9 island 3 (seed 9909; crossmode 1, xsize 40, ysize 20, rounds 100), cell 20_13, generation 189
;zoo run 9 species 09_18 pattern SPL.I_#>_SPL.X_#<_MOV.I_${_MOV.I_#}_DJN.X_${
;assert 1
spl.i  #   30 , >   37
spl.x  #   62 , <   35
mov.i  $   71 , {   -1
mov.i  #   16 , }    1
djn.x  $   12 , {   69
end 0
