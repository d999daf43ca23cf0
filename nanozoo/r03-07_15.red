;redcode-94
;name nanozoo r03-07_15
;author Quillora
;strategy paper+clear: bred by Quillora, run 3 (seed 3303; crossmode 2, xsize 40, ysize 20, rounds 50), cell 07_15, generation 237
;zoo run 3 species 08_14 pattern SPL.F_#{_MOV.I_<{_SPL.F_$<_MOV.I_}{_MOV.I_${
;assert 1
spl.f  #   49 , {   49
mov.i  <   57 , {   -1
spl.f  $   79 , <   36
mov.i  }   -2 , {   28
mov.i  $   46 , {   16
end 0
