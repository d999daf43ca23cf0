;redcode-94
;name nanozoo r02-06_07
;author Quillora
;strategy paper: bred by Quillora, run 2 (seed 2202; crossmode 1, xsize 77, ysize 21, rounds 100), cell 06_07, generation 189
;zoo run 2 species 11_01 pattern SPL.BA_#>_MOV.I_}{_MOV.I_>{_MOV.I_{<_JMP.I_@>
;assert 1
spl.ba #   51 , >   35
mov.i  }   75 , {    0
mov.i  >   52 , {   78
mov.i  {   -3 , <   24
jmp.i  @   77 , >   35
end 0
