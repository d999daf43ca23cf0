;redcode-94
;name nanozoo r06-17_083
;author Quillora
;strategy imp: bred by Quillora, run 6 (seed 6606; crossmode 1, xsize 120, ysize 40, rounds 100, attraction no), cell 17_083, generation 112
;zoo run 6 species 18_087 pattern SPL.I_#<_MOV.I_#>_MOV.I_#$
;assert 1
spl.i  #   36 , <   66
mov.i  #   16 , >   72
mov.i  #    4 , $    1
end 0
