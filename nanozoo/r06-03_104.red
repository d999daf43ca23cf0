;redcode-94
;name nanozoo r06-03_104
;author Quillora
;strategy clear: bred by Quillora, run 6 (seed 6606; crossmode 1, xsize 120, ysize 40, rounds 100, attraction no), cell 03_104, generation 94
;zoo run 6 species 04_103 pattern SPL.B_#>_MOV.I_$<_MOV.I_${_DJN.I_${
;assert 1
spl.b  #   77 , >   55
mov.i  $   34 , <   75
mov.i  $   77 , {   38
djn.i  $   78 , {   37
end 0
