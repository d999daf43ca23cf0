;redcode-94
;name nanozoo r04-09_40
;author Quillora
;strategy paper+scanner: bred by Quillora, run 4 (seed 4404; crossmode 3, xsize 77, ysize 21, rounds 200), cell 09_40, generation 146
;zoo run 4 species 09_40 pattern SPL.AB_#<_MOV.I_><_MOV.I_$<_DJN.I_$>_SNE.F_$#
;assert 1
spl.ab #   -1 , <   59
mov.i  >   30 , <   -2
mov.i  $   30 , <   -2
djn.i  $   -2 , >   34
sne.f  $   22 , #   27
end 0
