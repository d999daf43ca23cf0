;redcode-94
;name nanozoo r04-12_01
;author Quillora
;strategy paper: bred by Quillora, run 4 (seed 4404; crossmode 3, xsize 77, ysize 21, rounds 200), cell 12_01, generation 154
;zoo run 4 species 20_68 pattern SPL.B_#}_MOV.I_{<_MOV.I_>}_MOV.I_>}_JMP.F_${
;assert 1
spl.b  #    9 , }   66
mov.i  {   28 , <   -1
mov.i  >   50 , }   -2
mov.i  >   18 , }   -2
jmp.f  $   -2 , {   -2
end 0
