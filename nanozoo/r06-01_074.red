;redcode-94
;name nanozoo r06-01_074
;author Quillora
;strategy paper+clear: bred by Quillora, run 6 (seed 6606; crossmode 1, xsize 120, ysize 40, rounds 100, attraction no), cell 01_074, generation 99
;zoo run 6 species 07_072 pattern SPL.B_#<_SPL.F_#$_MOV.I_>}_MOV.I_<}_MOV.I_${
;assert 1
spl.b  #   37 , <    0
spl.f  #   17 , $   55
mov.i  >   21 , }   -2
mov.i  <   18 , }   -3
mov.i  $   37 , {   -2
end 0
