;redcode-94
;name nanozoo r07-13_27
;author Quillora
;strategy paper+scanner: bred by Quillora, run 7 (seed 7707; crossmode 4, xsize 77, ysize 21, rounds 100, insertchance 0.05, deletechance 0.05, dataAchance 0.1, dataBchance 0.1), cell 13_27, generation 119
;zoo run 7 species 13_27 pattern SPL.X_#{_MOV.I_}{_MOV.I_@{_DJN.I_$<_SEQ.I_#@
;assert 1
spl.x  #   46 , {    1
mov.i  }   56 , {   -3
mov.i  @   24 , {   -1
djn.i  $   -2 , <   34
seq.i  #   11 , @    9
end 0
