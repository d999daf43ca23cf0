;redcode-94
;name nanozoo r07-19_45
;author Quillora
;strategy paper: bred by Quillora, run 7 (seed 7707; crossmode 4, xsize 77, ysize 21, rounds 100, insertchance 0.05, deletechance 0.05, dataAchance 0.1, dataBchance 0.1), cell 19_45, generation 119
;zoo run 7 species 19_43 pattern SPL.BA_#{_MOV.I_}{_MOV.I_>{_MOV.I_{{_DJN.F_$@
;assert 1
spl.ba #   77 , {    1
mov.i  }   56 , {    0
mov.i  >   35 , {   78
mov.i  {    0 , {   30
djn.f  $   -2 , @   43
end 0
