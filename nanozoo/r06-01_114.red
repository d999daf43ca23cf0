;redcode-94
;name nanozoo r06-01_114
;author Quillora
;strategy paper+scanner: bred by Quillora, run 6 (seed 6606; crossmode 1, xsize 120, ysize 40, rounds 100, attraction no), cell 01_114, generation 93
;zoo run 6 species 11_106 pattern SPL.I_#{_MOV.I_*<_MOV.I_>{_DJN.F_${_JMZ.A_${
;assert 1
spl.i  #    0 , {   11
mov.i  *   66 , <   78
mov.i  >   49 , {   38
djn.f  $   78 , {   37
jmz.a  $   45 , {    2
end 0
