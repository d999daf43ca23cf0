;redcode-94
;name nanozoo r06-15_085
;author Quillora
;strategy imp: bred by Quillora, run 6 (seed 6606; crossmode 1, xsize 120, ysize 40, rounds 100, attraction no), cell 15_085, generation 107
;zoo run 6 species 19_069 pattern SPL.AB_#<_MOV.I_#>_MOV.I_#$_SPL.I_#*
;assert 1
spl.ab #   36 , <   47
mov.i  #   16 , >   72
mov.i  #    2 , $    1
spl.i  #   -1 , *    2
end 0
