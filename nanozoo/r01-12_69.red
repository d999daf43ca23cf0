;redcode-94
;name nanozoo r01-12_69
;author Quillora
;strategy paper+clear: bred by Quillora, run 1 (seed 1101; crossmode 0, xsize 77, ysize 21, rounds 100), cell 12_69, generation 189
;zoo run 1 species 06_44 pattern SPL.I_##_MOV.I_>{_MOV.I_${_MOV.I_}{_DJN.B_@{
;assert 1
spl.i  #   56 , #   13
mov.i  >   75 , {   -1
mov.i  $   43 , {   -1
mov.i  }   13 , {   -1
djn.b  @    0 , {   -2
end 0
