;redcode-94
;name nanozoo r03-20_35
;author Quillora
;strategy paper+imp: bred by Quillora, run 3 (seed 3303; crossmode 2, xsize 40, ysize 20, rounds 50), cell 20_35, generation 257
;zoo run 3 species 15_36 pattern SPL.A_#<_MOV.I_<{_SPL.I_*<_MOV.I_}{_MOV.I_#$
;assert 1
spl.a  #   40 , <   18
mov.i  <   40 , {   -2
spl.i  *    1 , <   62
mov.i  }   -2 , {   77
mov.i  #   29 , $    1
end 0
