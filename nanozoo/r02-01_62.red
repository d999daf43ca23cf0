;redcode-94
;name nanozoo r02-01_62
;author Quillora
;strategy paper+stone: bred by Quillora, run 2 (seed 2202; crossmode 1, xsize 77, ysize 21, rounds 100), cell 01_62, generation 203
;zoo run 2 species 02_63 pattern SPL.B_##_MOV.I_${_MOV.I_<{_MUL.I_{{_JMP.A_@>
;assert 1
spl.b  #   51 , #   58
mov.i  $   78 , {    0
mov.i  <   72 , {   78
mul.i  {   -3 , {   21
jmp.a  @   77 , >   33
end 0
