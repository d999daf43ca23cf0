;redcode-94
;name nanozoo r03-14_33
;author Quillora
;strategy paper+imp: bred by Quillora, run 3 (seed 3303; crossmode 2, xsize 40, ysize 20, rounds 50), cell 14_33, generation 251
;zoo run 3 species 15_36 pattern SPL.A_#>_MOV.I_<{_SPL.I_*<_MOV.I_}{_MOV.I_#$
;assert 1
spl.a  #   26 , >   20
mov.i  <   42 , {   -2
spl.i  *    1 , <   64
mov.i  }   -2 , {   31
mov.i  #   29 , $    1
end 0
