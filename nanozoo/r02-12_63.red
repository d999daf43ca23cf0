;redcode-94
;name nanozoo r02-12_63
;author Quillora
;strategy paper+clear: bred by Quillora, run 2 (seed 2202; crossmode 1, xsize 77, ysize 21, rounds 100), cell 12_63, generation 207
;zoo run 2 species 09_60 pattern SPL.F_#>_MOV.I_${_MOV.I_<{_MOV.I_{{_DJN.F_@$
;assert 1
spl.f  #   57 , >   41
mov.i  $   77 , {    0
mov.i  <   78 , {   78
mov.i  {   -3 , {   30
djn.f  @   77 , $   40
end 0
