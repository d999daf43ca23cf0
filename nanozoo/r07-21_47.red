;redcode-94
;name nanozoo r07-21_47
;author Quillora
;strategy paper: bred by Quillora, run 7 (seed 7707; crossmode 4, xsize 77, ysize 21, rounds 100, insertchance 0.05, deletechance 0.05, dataAchance 0.1, dataBchance 0.1), cell 21_47, generation 118
;zoo run 7 species 21_47 pattern SPL.B_#>_MOV.I_@<_MOV.I_@{_MOV.I_}{_DJN.F_$<
;assert 1
spl.b  #   44 , >   62
mov.i  @   28 , <   -1
mov.i  @   56 , {   -1
mov.i  }   22 , {   75
djn.f  $   -3 , <   42
end 0
