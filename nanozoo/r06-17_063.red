;redcode-94
;name nanozoo r06-17_063
;author Quillora
;strategy imp: bred by Quillora, run 6 (seed 6606; crossmode 1, xsize 120, ysize 40, rounds 100, attraction no), cell 17_063, generation 97
;zoo run 6 species 18_062 pattern SPL.I_#>_MOV.I_#}_MOV.I_#$_SPL.F_>#
;assert 1
spl.i  #   54 , >   31
mov.i  #   34 , }   72
mov.i  #   70 , $    1
spl.f  >    0 , #    0
end 0
