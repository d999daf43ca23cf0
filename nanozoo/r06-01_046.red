;redcode-94
;name nanozoo r06-01_046
;author Quillora
;strategy paper: bred by Quillora, run 6 (seed 6606; crossmode 1, xsize 120, ysize 40, rounds 100, attraction no), cell 01_046, generation 98
;zoo run 6 species 07_049 pattern SPL.F_#{_MOV.I_}<_MOV.I_<<_MOV.I_<{_MOV.I_}{
;assert 1
spl.f  #   35 , {    3
mov.i  }    9 , <   77
mov.i  <   56 , <   29
mov.i  <   45 , {   -1
mov.i  }   46 , {   -1
end 0
