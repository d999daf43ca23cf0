;redcode-94
;name nanozoo r07-17_15
;author Quillora
;strategy paper+stone: bred by Quillora, run 7 (seed 7707; crossmode 4, xsize 77, ysize 21, rounds 100, insertchance 0.05, deletechance 0.05, dataAchance 0.1, dataBchance 0.1), cell 17_15, generation 119
;zoo run 7 species 20_14 pattern SPL.X_#{_MOV.I_*<_MOV.I_${_MOV.I_{{_MUL.I_<}
;assert 1
spl.x  #   51 , {    0
mov.i  *   61 , <   75
mov.i  $   53 , {   -2
mov.i  {   39 , {   -2
mul.i  <   50 , }   -1
end 0
