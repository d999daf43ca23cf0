;redcode-94
;name nanozoo r04-02_75
;author Quillora
;strategy paper: bred by Quillora, run 4 (seed 4404; crossmode 3, xsize 77, ysize 21, rounds 200), cell 02_75, generation 153
;zoo run 4 species 02_75 pattern SPL.A_#}_MOV.I_>}_MOV.I_}}_JMP.I_$}_MOV.A_}>
;assert 1
spl.a  #    9 , }    1
mov.i  >   42 , }   -1
mov.i  }   51 , }   -2
jmp.i  $   -2 , }   -2
mov.a  }   70 , >    2
end 0
