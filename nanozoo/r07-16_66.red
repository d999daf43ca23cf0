;redcode-94
;name nanozoo r07-16_66
;author Quillora
;strategy paper: bred by Quillora, run 7 (seed 7707; crossmode 4, xsize 77, ysize 21, rounds 100, insertchance 0.05, deletechance 0.05, dataAchance 0.1, dataBchance 0.1), cell 16_66, generation 139
;zoo run 7 species 15_66 pattern SPL.X_#{_MOV.I_>}_MOV.I_><_MOV.I_><_DJN.I_$<
;assert 1
spl.x  #   17 , {   71
mov.i  >   51 , }   -1
mov.i  >   29 , <   -2
mov.i  >   10 , <   -3
djn.i  $   -3 , <   48
end 0
