;redcode-94
;name nanozoo r07-15_22
;author Quillora
;strategy paper+clear: bred by Quillora, run 7 (seed 7707; crossmode 4, xsize 77, ysize 21, rounds 100, insertchance 0.05, deletechance 0.05, dataAchance 0.1, dataBchance 0.1), cell 15_22, generation 133
;zoo run 7 species 13_22 pattern SPL.X_#{_MOV.I_*<_MOV.I_${_MOV.I_${_MOV.I_>{
;assert 1
spl.x  #   62 , {    1
mov.i  *   52 , <   27
mov.i  $   25 , {   -1
mov.i  $   18 , {   77
mov.i  >   19 , {   76
end 0
