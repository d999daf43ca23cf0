;redcode-94
;name nanozoo r04-10_17
;author Quillora
;strategy paper: bred by Quillora, run 4 (seed 4404; crossmode 3, xsize 77, ysize 21, rounds 200), cell 10_17, generation 157
;zoo run 4 species 13_16 pattern SPL.I_#}_MOV.I_>}_MOV.I_>}_JMP.I_$}_DAT.A_}{
;assert 1
spl.i  #    9 , }    1
mov.i  >   41 , }   -1
mov.i  >   51 , }   -2
jmp.i  $   -2 , }   -2
dat.a  }   25 , {   -4
end 0
