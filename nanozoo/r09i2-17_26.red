;redcode-94
;name nanozoo r09i2-17_26
;author Quillora
;strategy paper+scanner: bred by Quillora, run 9 island 2 (seed 9909; crossmode 1, xsize 40, ysize 20, rounds 100), cell 17_26, generation 191
;zoo run 9 species 16_25 pattern SPL.I_#{_MOV.I_*{_MOV.I_>{_DJN.AB_$<_SEQ.B_}$
;assert 1
spl.i  #   53 , {    0
mov.i  *   24 , {   -3
mov.i  >   53 , {   -2
djn.ab $   -2 , <   28
seq.b  }   22 , $   25
end 0
