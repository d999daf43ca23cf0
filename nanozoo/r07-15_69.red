;redcode-94
;name nanozoo r07-15_69
;author Quillora
;strategy paper+clear: bred by Quillora, run 7 (seed 7707; crossmode 4, xsize 77, ysize 21, rounds 100, insertchance 0.05, deletechance 0.05, dataAchance 0.1, dataBchance 0.1), cell 15_69, generation 96
;zoo run 7 species 21_01 pattern SPL.I_#{_MOV.I_<{_MOV.I_${_MOV.I_*{_DJN.X_${
;assert 1
spl.i  #   39 , {    0
mov.i  <   63 , {   61
mov.i  $   75 , {   -2
mov.i  *   18 , {   -1
djn.x  $   -3 , {   58
end 0
