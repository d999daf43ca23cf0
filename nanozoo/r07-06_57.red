;redcode-94
;name nanozoo r07-06_57
;author Quillora
;strategy paper: bred by Quillora, run 7 (seed 7707; crossmode 4, xsize 77, ysize 21, rounds 100, insertchance 0.05, deletechance 0.05, dataAchance 0.1, dataBchance 0.1), cell 06_57, generation 118
;zoo run 7 species 15_53 pattern SPL.AB_#@_MOV.I_<{_MOV.I_><_MOV.I_><_DJN.I_$<
;assert 1
spl.ab #   27 , @   67
mov.i  <   49 , {   79
mov.i  >   29 , <   -2
mov.i  >   10 , <   -4
djn.i  $   78 , <   47
end 0
