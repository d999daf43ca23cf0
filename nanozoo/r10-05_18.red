;redcode-94
;name nanozoo r10-05_18
;author Quillora
;strategy paper+clear: bred by Quillora, run 10 (seed 10010; crossmode 0, xsize 25, ysize 10, rounds 100, specieschanges 20, minstartsize 3), cell 05_18, generation 765
;zoo run 10 species 05_13 pattern SPL.F_#{_MOV.I_${_MOV.I_}{_MOV.X_>{_MOV.I_>{
;assert 1
spl.f  #   66 , {    0
mov.i  $   10 , {   78
mov.i  }   40 , {   78
mov.x  >   36 , {    0
mov.i  >   13 , {   76
end 0
