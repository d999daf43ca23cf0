;redcode-94
;name nanozoo r04-09_43
;author Quillora
;strategy paper+clear: bred by Quillora, run 4 (seed 4404; crossmode 3, xsize 77, ysize 21, rounds 200), cell 09_43, generation 146
;zoo run 4 species 10_42 pattern SPL.AB_#{_MOV.I_{<_MOV.I_$<_MOV.I_}{_DJN.I_$>
;assert 1
spl.ab #    0 , {   60
mov.i  {   30 , <   -2
mov.i  $   30 , <   -2
mov.i  }   39 , {   28
djn.i  $   -2 , >   34
end 0
