;redcode-94
;name nanozoo r02-20_49
;author Quillora
;strategy paper: bred by Quillora, run 2 (seed 2202; crossmode 1, xsize 77, ysize 21, rounds 100), cell 20_49, generation 205
;zoo run 2 species 11_01 pattern SPL.I_#{_MOV.I_}{_MOV.I_<{_MOV.I_{{_JMP.AB_$>
;assert 1
spl.i  #   57 , {    0
mov.i  }   74 , {    0
mov.i  <   73 , {   78
mov.i  {   -3 , {   24
jmp.ab $   77 , >   33
end 0
