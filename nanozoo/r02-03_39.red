;redcode-94
;name nanozoo r02-03_39
;author Quillora
;strategy paper+scanner: bred by Quillora, run 2 (seed 2202; crossmode 1, xsize 77, ysize 21, rounds 100), cell 03_39, generation 208
;zoo run 2 species 04_40 pattern SPL.BA_#{_MOV.I_>{_MOV.I_>{_MOV.I_{<_JMZ.A_$>
;assert 1
spl.ba #   57 , {    0
mov.i  >   74 , {    0
mov.i  >   55 , {   78
mov.i  {   -3 , <   24
jmz.a  $   77 , >   33
end 0
