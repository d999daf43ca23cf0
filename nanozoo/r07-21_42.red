;redcode-94
;name nanozoo r07-21_42
;author Quillora
;strategy paper: bred by Quillora, run 7 (seed 7707; crossmode 4, xsize 77, ysize 21, rounds 100, insertchance 0.05, deletechance 0.05, dataAchance 0.1, dataBchance 0.1), cell 21_42, generation 129
;zoo run 7 species 18_40 pattern SPL.BA_#{_MOV.I_}{_MOV.I_>{_MOV.I_*{_DJN.I_$<
;assert 1
spl.ba #   74 , {    1
mov.i  }   55 , {    0
mov.i  >   34 , {   78
mov.i  *   -3 , {   30
djn.i  $   -2 , <   59
end 0
