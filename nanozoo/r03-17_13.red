;redcode-94
;name nanozoo r03-17_13
;author Quillora
;strategy paper+imp: bred by Quillora, run 3 (seed 3303; crossmode 2, xsize 40, ysize 20, rounds 50), cell 17_13, generation 287
;zoo run 3 species 17_10 pattern SPL.B_#>_MOV.I_<{_SPL.I_*<_MOV.I_#{_MOV.I_#$
;assert 1
spl.b  #   30 , >   38
mov.i  <   52 , {   -1
spl.i  *    1 , <   31
mov.i  #   -2 , {   65
mov.i  #   59 , $    1
end 0
