;redcode-94
;name nanozoo r07-20_62
;author Quillora
;strategy scanner: bred by Quillora, run 7 (seed 7707; crossmode 4, xsize 77, ysize 21, rounds 100, insertchance 0.05, deletechance 0.05, dataAchance 0.1, dataBchance 0.1), cell 20_62, generation 139
;zoo run 7 species 20_62 pattern SNE.F_}@_MOV.I_*{_MOV.I_><_MOV.I_><_DJN.I_$<
;assert 1
sne.f  }   35 , @   78
mov.i  *   55 , {    0
mov.i  >   16 , <   -3
mov.i  >   11 , <   33
djn.i  $   -3 , <   33
end 0
