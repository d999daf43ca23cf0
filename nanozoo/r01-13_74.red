;redcode-94
;name nanozoo r01-13_74
;author Quillora
;strategy paper: bred by Quillora, run 1 (seed 1101; crossmode 0, xsize 77, ysize 21, rounds 100), cell 13_74, generation 180
;zoo run 1 species 06_44 pattern SPL.I_#{_MOV.I_}>_MOV.I_<{_MOV.I_*{_DJN.F_@<
;assert 1
spl.i  #   33 , {   10
mov.i  }   75 , >   -1
mov.i  <   42 , {   -1
mov.i  *   59 , {    0
djn.f  @   -1 , <   32
end 0
