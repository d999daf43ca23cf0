;redcode-94
;name nanozoo r07-21_70
;author Quillora
;strategy paper+clear: bred by Quillora, run 7 (seed 7707; crossmode 4, xsize 77, ysize 21, rounds 100, insertchance 0.05, deletechance 0.05, dataAchance 0.1, dataBchance 0.1), cell 21_70, generation 99
;zoo run 7 species 21_01 pattern SPL.I_#{_MOV.I_<{_MOV.I_${_MOV.I_*{_DJN.I_${
;assert 1
spl.i  #   39 , {    0
mov.i  <   76 , {   60
mov.i  $   76 , {   -2
mov.i  *   18 , {   -2
djn.i  $   -3 , {   57
end 0
