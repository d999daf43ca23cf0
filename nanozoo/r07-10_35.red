;redcode-94
;name nanozoo r07-10_35
;author Quillora
;strategy paper: bred by Quillora, run 7 (seed 7707; crossmode 4, xsize 77, ysize 21, rounds 100, insertchance 0.05, deletechance 0.05, dataAchance 0.1, dataBchance 0.1), cell 10_35, generation 132
;zoo run 7 species 07_38 pattern SPL.AB_#{_MOV.I_*<_MOV.I_@{_MOV.I_}{_MOD.X_}{
;assert 1
spl.ab #   61 , {    0
mov.i  *   30 , <   -6
mov.i  @   26 , {   -2
mov.i  }   41 , {   -2
mod.x  }   56 , {   -3
end 0
