;redcode-94
;name nanozoo r04-05_02
;author Quillora
;strategy paper+imp: bred by Quillora, run 4 (seed 4404; crossmode 3, xsize 77, ysize 21, rounds 200), cell 05_02, generation 163
;zoo run 4 species 04_04 pattern SPL.A_#}_MOV.I_><_MOV.I_>}_MOV.I_}}_MOV.I_#$
;assert 1
spl.a  #    9 , }   68
mov.i  >   28 , <   -1
mov.i  >   50 , }   -2
mov.i  }   50 , }   -2
mov.i  #    1 , $    1
end 0
