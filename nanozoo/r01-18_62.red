;redcode-94
;name nanozoo r01-18_62
;author Quillora
;strategy paper: bred by Quillora, run 1 (seed 1101; crossmode 0, xsize 77, ysize 21, rounds 100), cell 18_62, generation 204
;zoo run 1 species 06_44 pattern SPL.AB_#{_MOV.I_>{_MOV.I_>{_MOV.I_>{_DJN.I_$>
;assert 1
spl.ab #   63 , {    0
mov.i  >   77 , {   -1
mov.i  >    9 , {   -1
mov.i  >   44 , {   26
djn.i  $   -3 , >   30
end 0
