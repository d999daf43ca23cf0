;redcode-94
;name nanozoo r01-13_52
;author Quillora
;strategy scanner: bred by Quillora, run 1 (seed 1101; crossmode 0, xsize 77, ysize 21, rounds 100), cell 13_52, generation 187
;zoo run 1 species 13_52 pattern SNE.B_{@_MOV.I_<{_MOV.I_{{_MOV.I_>{_DJN.I_@{
;assert 1
sne.b  {   28 , @   53
mov.i  <   75 , {   43
mov.i  {   42 , {    1
mov.i  >   59 , {   -2
djn.i  @   -1 , {   48
end 0
