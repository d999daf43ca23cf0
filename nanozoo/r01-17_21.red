;redcode-94
;name nanozoo r01-17_21
;author Quillora
;strategy paper+clear: bred by Quillora, run 1 (seed 1101; crossmode 0, xsize 77, ysize 21, rounds 100), cell 17_21, generation 208
;zoo run 1 species 15_23 pattern SPL.A_#>_MOV.I_<{_MOV.I_${_MOV.I_*{_SPL.BA_$*
;assert 1
spl.a  #   54 , >   18
mov.i  <   76 , {   -1
mov.i  $   14 , {   28
mov.i  *   50 , {   -2
spl.ba $   77 , *    2
end 0
