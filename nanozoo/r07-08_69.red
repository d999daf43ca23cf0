;redcode-94
;name nanozoo r07-08_69
;author Quillora
;strategy paper+scanner: bred by Quillora, run 7 (seed 7707; crossmode 4, xsize 77, ysize 21, rounds 100, insertchance 0.05, deletechance 0.05, dataAchance 0.1, dataBchance 0.1), cell 08_69, generation 118
;zoo run 7 species 08_69 pattern SPL.I_#{_MOV.I_>}_MOV.I_><_DJN.I_$<_JMN.I_{<
;assert 1
spl.i  #   17 , {   71
mov.i  >   51 , }   -1
mov.i  >   29 , <   -2
djn.i  $   78 , <   47
jmn.i  {    3 , <   30
end 0
