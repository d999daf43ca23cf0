;redcode-94
;name nanozoo r07-06_13
;author Quillora
;strategy paper+clear: bred by Quillora, run 7 (seed 7707; crossmode 4, xsize 77, ysize 21, rounds 100, insertchance 0.05, deletechance 0.05, dataAchance 0.1, dataBchance 0.1), cell 06_13, generation 135
;zoo run 7 species 06_12 pattern SPL.I_#{_MOV.I_$<_MOV.I_*{_MOV.I_><_MOV.A_><
;assert 1
spl.i  #   61 , {    0
mov.i  $   20 , <   78
mov.i  *   -1 , {   -2
mov.i  >   39 , <   21
mov.a  >   33 , <   20
end 0
