;redcode-94
;name nanozoo r09i1-07_31
;author Quillora
;strategy paper: bred by Quillora, run 9 island 1 (seed 9909; crossmode 1, xsize 40, ysize 20, rounds 100), cell 07_31, generation 225
;zoo run 9 species 07_39 pattern SPL.AB_#}_MOV.I_{}_MOV.I_}}_MOV.I_*}_JMP.I_$}
;assert 1
spl.ab #   46 , }    0
mov.i  {    8 , }   -1
mov.i  }   29 , }   -1
mov.i  *   31 , }   -2
jmp.i  $   -2 , }   38
end 0
