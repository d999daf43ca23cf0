;redcode-94
;name nanozoo r04-12_16
;author Quillora
;strategy paper: bred by Quillora, run 4 (seed 4404; crossmode 3, xsize 77, ysize 21, rounds 200), cell 12_16, generation 156
;zoo run 4 species 13_16 pattern SPL.AB_#}_MOV.I_>}_MOV.I_>}_JMP.A_$}_DAT.A_}}
;assert 1
spl.ab #    9 , }    1
mov.i  >   41 , }   -1
mov.i  >   51 , }   -2
jmp.a  $   -2 , }   -2
dat.a  }   -2 , }    3
end 0
