;redcode-94
;name nanozoo r01-07_69
;author Quillora
;strategy clear: bred by Quillora, run 1 (seed 1101; crossmode 0, xsize 77, ysize 21, rounds 100), cell 07_69, generation 177
;zoo run 1 species 11_03 pattern SPL.F_#{_MOV.I_${_MOV.I_$>_DJN.BA_${
;assert 1
spl.f  #   60 , {    0
mov.i  $   75 , {   -1
mov.i  $    0 , >    1
djn.ba $   -2 , {   10
end 0
