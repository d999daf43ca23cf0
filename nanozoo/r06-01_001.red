;redcode-94
;name nanozoo r06-01_001
;author Quillora
;strategy paper+scanner: bred by Quillora, run 6 (seed 6606; crossmode 1, xsize 120, ysize 40, rounds 100, attraction no), cell 01_001, generation 108
;zoo run 6 species 02_120 pattern SPL.AB_#>_MOV.I_*<_MOV.I_>{_DJN.F_${_SNE.A_#*
;assert 1
spl.ab #   43 , >   46
mov.i  *   67 , <   78
mov.i  >   48 , {   39
djn.f  $   78 , {   38
sne.a  #   43 , *    0
end 0
