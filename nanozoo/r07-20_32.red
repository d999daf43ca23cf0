;redcode-94
;name nanozoo r07-20_32
;author Quillora
;strategy paper: bred by Quillora, run 7 (seed 7707; crossmode 4, xsize 77, ysize 21, rounds 100, insertchance 0.05, deletechance 0.05, dataAchance 0.1, dataBchance 0.1), cell 20_32, generation 121
;zoo run 7 species 19_34 pattern SPL.X_#{_MOV.I_}{_MOV.I_*{_MOV.I_*<_DJN.X_$<
;assert 1
spl.x  #   76 , {    1
mov.i  }   57 , {    0
mov.i  *   21 , {   -3
mov.i  *   -3 , <   33
djn.x  $   -2 , <   33
end 0
