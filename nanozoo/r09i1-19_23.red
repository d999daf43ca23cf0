;redcode-94
;name nanozoo r09i1-19_23
;author Quillora
;strategy stone: bred by Quillora, run 9 island 1 (seed 9909; crossmode 1, xsize 40, ysize 20, rounds 100), cell 19_23, generation 219
;zoo run 9 species 19_23 pattern SUB.B_#}_MOV.I_@}_MOV.I_}}_MOV.I_$}_JMP.X_$*
;assert 1
sub.b  #   46 , }    0
mov.i  @    9 , }   -1
mov.i  }   30 , }    0
mov.i  $   74 , }   -2
jmp.x  $   -2 , *    3
end 0
