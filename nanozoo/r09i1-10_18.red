;redcode-94
;name nanozoo r09i1-10_18
;author Quillora
;strategy paper: bred by Quillora, run 9 island 1 (seed 9909; crossmode 1, xsize 40, ysize 20, rounds 100), cell 10_18, generation 214
;zoo run 9 species 07_39 pattern SPL.I_#}_MOV.I_*}_MOV.I_}}_MOV.I_*}_JMP.I_$>
;assert 1
spl.i  #   46 , }    0
mov.i  *    8 , }   -1
mov.i  }   28 , }    0
mov.i  *    2 , }   -2
jmp.i  $   -2 , >   22
end 0
