;redcode-94
;name nanozoo r05-04_08
;author Quillora
;strategy paper+clear: bred by Quillora, run 5 (seed 5505; crossmode 4, xsize 30, ysize 15, rounds 100), cell 04_08, generation 391
;zoo run 5 species 04_09 pattern SPL.I_#}_SPL.B_#<_MOV.I_${_MOV.I_>{_MOV.I_#*
;assert 1
spl.i  #   51 , }    0
spl.b  #   71 , <    0
mov.i  $   71 , {   -2
mov.i  >   39 , {   -2
mov.i  #    2 , *    1
end 0
