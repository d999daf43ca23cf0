;redcode-94
;name nanozoo r09i2-06_28
;author Quillora
;strategy paper+clear: bred by Quillora, run 9 island 2 (seed 9909; crossmode 1, xsize 40, ysize 20, rounds 100), cell 06_28, generation 186
;zoo run 9 species 06_28 pattern SPL.I_#{_MOV.I_}{_MOV.I_}{_DJN.F_$<_MOV.F_#{
;assert 1
spl.i  #   54 , {    0
mov.i  }   23 , {   -3
mov.i  }   15 , {   -2
djn.f  $   -2 , <   39
mov.f  #    6 , {   76
end 0
