;redcode-94
;name nanozoo r01-06_28
;author Quillora
;strategy paper: bred by Quillora, run 1 (seed 1101; crossmode 0, xsize 77, ysize 21, rounds 100), cell 06_28, generation 188
;zoo run 1 species 06_38 pattern SPL.F_#>_MOV.I_@>_MOV.I_}{_MOV.I_<{_DJN.X_@{
;assert 1
spl.f  #   48 , >   11
mov.i  @   75 , >   -1
mov.i  }   32 , {   -1
mov.i  <   66 , {   -2
djn.x  @   -2 , {   -3
end 0
