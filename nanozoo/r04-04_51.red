;redcode-94
;name nanozoo r04-04_51
;author Quillora
;strategy paper+clear: bred by Quillora, run 4 (seed 4404; crossmode 3, xsize 77, ysize 21, rounds 200), cell 04_51, generation 143
;zoo run 4 species 07_53 pattern SPL.AB_#{_MOV.I_{{_MOV.I_$<_MOV.I_@{_DJN.I_${
;assert 1
spl.ab #    0 , {   60
mov.i  {   30 , {   -2
mov.i  $   30 , <   -2
mov.i  @   39 , {    0
djn.i  $   -3 , {   34
end 0
