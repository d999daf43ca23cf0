;redcode-94
;name nanozoo r02-12_26
;author Quillora
;strategy paper: bred by Quillora, run 2 (seed 2202; crossmode 1, xsize 77, ysize 21, rounds 100), cell 12_26, generation 216
;zoo run 2 species 11_01 pattern SPL.X_#>_MOV.I_}{_MOV.I_>{_MOV.I_{<_JMP.A_@<
;assert 1
spl.x  #   49 , >   61
mov.i  }   75 , {    0
mov.i  >   52 , {   78
mov.i  {   -3 , <   25
jmp.a  @   77 , <   33
end 0
