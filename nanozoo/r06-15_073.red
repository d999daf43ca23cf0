;redcode-94
;name nanozoo r06-15_073
;author Quillora
;strategy imp: bred by Quillora, run 6 (seed 6606; crossmode 1, xsize 120, ysize 40, rounds 100, attraction no), cell 15_073, generation 115
;zoo run 6 species 13_074 pattern SPL.BA_#}_MOV.I_#>_MOV.I_#$
;assert 1
spl.ba #   36 , }   43
mov.i  #   33 , >   70
mov.i  #    3 , $    1
end 0
