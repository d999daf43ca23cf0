;redcode-94
;name nanozoo r05-11_02
;author Quillora
;strategy paper: bred by Quillora, run 5 (seed 5505; crossmode 4, xsize 30, ysize 15, rounds 100), cell 11_02, generation 401
;zoo run 5 species 05_07 pattern SPL.I_#{_SPL.I_#<_MOV.I_*{_MOV.I_<<_DJN.AB_<}
;assert 1
spl.i  #   56 , {    0
spl.i  #   71 , <   31
mov.i  *   75 , {   -2
mov.i  <   33 , <   69
djn.ab <   27 , }   77
end 0
