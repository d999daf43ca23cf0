;redcode-94
;name nanozoo r06-12_027
;author Quillora
;strategy scanner: bred by Quillora, run 6 (seed 6606; crossmode 1, xsize 120, ysize 40, rounds 100, attraction no), cell 12_027, generation 106
;zoo run 6 species 13_026 pattern SPL.B_#}_MOV.I_$<_MOV.I_${_DJN.BA_${_SNE.AB_@#
;assert 1
spl.b  #   77 , }   45
mov.i  $   66 , <   77
mov.i  $    2 , {   34
djn.ba $   78 , {   28
sne.ab @   21 , #    7
end 0
