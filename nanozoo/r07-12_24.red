;redcode-94
;name nanozoo r07-12_24
;author Quillora
;strategy paper+scanner: bred by Quillora, run 7 (seed 7707; crossmode 4, xsize 77, ysize 21, rounds 100, insertchance 0.05, deletechance 0.05, dataAchance 0.1, dataBchance 0.1), cell 12_24, generation 122
;zoo run 7 species 12_26 pattern SPL.X_#{_MOV.I_<{_MOV.I_@{_DJN.I_$<_SEQ.I_#@
;assert 1
spl.x  #   46 , {    1
mov.i  <   56 , {   -1
mov.i  @   24 , {   76
djn.i  $   -2 , <   35
seq.i  #   11 , @    9
end 0
