;redcode-94
;name nanozoo r07-17_04
;author Quillora
;strategy paper+scanner: bred by Quillora, run 7 (seed 7707; crossmode 4, xsize 77, ysize 21, rounds 100, insertchance 0.05, deletechance 0.05, dataAchance 0.1, dataBchance 0.1), cell 17_04, generation 132
;zoo run 7 species 17_04 pattern SPL.B_#{_MOV.I_}<_MOV.I_<{_MOV.I_<{_SNE.X_@<
;assert 1
spl.b  #   41 , {    0
mov.i  }   61 , <   -2
mov.i  <   60 , {   -2
mov.i  <   60 , {   -2
sne.x  @   -1 , <   70
end 0
