;redcode-94
;name nanozoo r07-02_59
;author Quillora
;strategy paper+clear: bred by Quillora, run 7 (seed 7707; crossmode 4, xsize 77, ysize 21, rounds 100, insertchance 0.05, deletechance 0.05, dataAchance 0.1, dataBchance 0.1), cell 02_59, generation 130
;zoo run 7 species 02_59 pattern SPL.AB_#$_MOV.I_{}_MOV.I_${_DJN.I_$@
;assert 1
spl.ab #   48 , $   -1
mov.i  {   31 , }   79
mov.i  $   44 , {    0
djn.i  $   -2 , @   25
end 0
