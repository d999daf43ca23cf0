;redcode-94
;name nanozoo r04-16_52
;author Quillora
;strategy clear: bred by Quillora, run 4 (seed 4404; crossmode 3, xsize 77, ysize 21, rounds 200), cell 16_52, generation 147
;zoo run 4 species 07_53 pattern SPL.AB_#>_MOV.I_$<_MOV.I_$<_MOV.I_${_DJN.I_${
;assert 1
spl.ab #    9 , >   37
mov.i  $   28 , <   -2
mov.i  $   30 , <   -3
mov.i  $   30 , {   27
djn.i  $   -2 , {   35
end 0
