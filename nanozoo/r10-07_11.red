;redcode-94
;name nanozoo r10-07_11
;author Quillora
;strategy paper+clear: bred by Quillora, run 10 (seed 10010; crossmode 0, xsize 25, ysize 10, rounds 100, specieschanges 20, minstartsize 3), cell 07_11, generation 757
;zoo run 10 species 07_10 pattern SPL.A_#{_MOV.I_${_MOV.I_<{_MOV.I_${
;assert 1
spl.a  #   54 , {    0
mov.i  $   10 , {   78
mov.i  <   34 , {   78
mov.i  $   13 , {   76
end 0
