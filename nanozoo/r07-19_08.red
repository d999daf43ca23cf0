;redcode-94
;name nanozoo r07-19_08
;author Quillora
;strategy paper: bred by Quillora, run 7 (seed 7707; crossmode 4, xsize 77, ysize 21, rounds 100, insertchance 0.05, deletechance 0.05, dataAchance 0.1, dataBchance 0.1), cell 19_08, generation 122
;zoo run 7 species 20_07 pattern SPL.X_#{_MOV.I_{<_MOV.I_<{_MOV.I_>{_MOV.I_}{
;assert 1
spl.x  #   41 , {    0
mov.i  {   55 , <   78
mov.i  <   53 , {   -2
mov.i  >   63 , {    0
mov.i  }   47 , {    0
end 0
