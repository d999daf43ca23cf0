;redcode-94
;name nanozoo r02-17_17
;author Quillora
;strategy paper+scanner: bred by Quillora, run 2 (seed 2202; crossmode 1, xsize 77, ysize 21, rounds 100), cell 17_17, generation 209
;zoo run 2 species 17_17 pattern SPL.AB_#>_MOV.I_}{_MOV.I_>{_MOV.I_{<_JMZ.B_$>
;assert 1
spl.ab #   51 , >   62
mov.i  }   75 , {    0
mov.i  >   31 , {   78
mov.i  {   -3 , <   24
jmz.b  $   77 , >   13
end 0
