;redcode-94
;name nanozoo r09i1-06_07
;author Quillora
;strategy paper+stone: bred by Quillora, run 9 island 1 (seed 9909; crossmode 1, xsize 40, ysize 20, rounds 100), cell 06_07, generation 216
;zoo run 9 species 07_40 pattern SPL.B_#{_MOV.I_>{_MOV.I_${_JMP.F_${_SUB.X_{*
;assert 1
spl.b  #   52 , {    0
mov.i  >   71 , {    0
mov.i  $   57 , {   -2
jmp.f  $   -3 , {    1
sub.x  {   43 , *   63
end 2
