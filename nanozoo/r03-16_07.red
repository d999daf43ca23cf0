;redcode-94
;name nanozoo r03-16_07
;author Quillora
;strategy paper+imp: bred by Quillora, run 3 (seed 3303; crossmode 2, xsize 40, ysize 20, rounds 50), cell 16_07, generation 297
;zoo run 3 species 09_08 pattern SPL.I_#>_MOV.I_><_SPL.B_*<_MOV.I_#{_MOV.I_#$
;assert 1
spl.i  #   61 , >   48
mov.i  >   36 , <   32
spl.b  *    1 , <   30
mov.i  #   -2 , {    1
mov.i  #   60 , $    1
end 0
