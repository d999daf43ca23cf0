;redcode-94
;name nanozoo r10-03_09
;author Quillora
;strategy paper: bred by Quillora, run 10 (seed 10010; crossmode 0, xsize 25, ysize 10, rounds 100, specieschanges 20, minstartsize 3), cell 03_09, generation 761
;zoo run 10 species 09_25 pattern SPL.F_#{_MOV.I_*{_MOV.I_>{_MOV.I_<{_MOV.I_<{
;assert 1
spl.f  #   54 , {    0
mov.i  *   62 , {   78
mov.i  >   10 , {   78
mov.i  <   35 , {   78
mov.i  <   15 , {   76
end 0
