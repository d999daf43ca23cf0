;redcode-94
;name nanozoo r07-12_43
;author Quillora
;strategy paper+clear: bred by Quillora, run 7 (seed 7707; crossmode 4, xsize 77, ysize 21, rounds 100, insertchance 0.05, deletechance 0.05, dataAchance 0.1, dataBchance 0.1), cell 12_43, generation 151
;zoo run 7 species 12_44 pattern SPL.I_#{_MOV.I_}{_MOV.I_${_MOV.I_@{_DJN.I_$<
;assert 1
spl.i  #   75 , {    1
mov.i  }   58 , {    0
mov.i  $   59 , {   -1
mov.i  @   50 , {   77
djn.i  $   -3 , <   34
end 0
