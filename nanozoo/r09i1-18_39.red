;redcode-94
;name nanozoo r09i1-18_39
;author Quillora
;strategy paper: bred by Quillora, run 9 island 1 (seed 9909; crossmode 1, xsize 40, ysize 20, rounds 100), cell 18_39, generation 215
;zoo run 9 species 07_39 pattern SPL.BA_#}_MOV.I_@}_MOV.I_}}_MOV.I_>}_JMP.I_$>
;assert 1
spl.ba #   46 , }    0
mov.i  @    9 , }   -1
mov.i  }   31 , }    0
mov.i  >   17 , }   -2
jmp.i  $   -2 , >   61
end 0
