;redcode-94
;name nanozoo r02-12_65
;author Quillora
;strategy paper+clear: bred by Quillora, run 2 (seed 2202; crossmode 1, xsize 77, ysize 21, rounds 100), cell 12_65, generation 224
;zoo run 2 species 09_60 pattern SPL.F_#>_MOV.I_${_MOV.I_<{_MOV.I_{{_DJN.X_@}
;assert 1
spl.f  #   58 , >   41
mov.i  $   76 , {    0
mov.i  <   78 , {   78
mov.i  {   -3 , {   30
djn.x  @   77 , }   38
end 0
