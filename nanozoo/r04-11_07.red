;redcode-94
;name nanozoo r04-11_07
;author Quillora
;strategy paper: bred by Quillora, run 4 (seed 4404; crossmode 3, xsize 77, ysize 21, rounds 200), cell 11_07, generation 137
;zoo run 4 species 16_08 pattern SPL.F_#}_MOV.I_*<_MOV.I_>}_MOV.I_>}_JMP.BA_${
;assert 1
spl.f  #    8 , }   66
mov.i  *   27 , <   -1
mov.i  >   50 , }   -2
mov.i  >   18 , }   -2
jmp.ba $   -2 , {   -2
end 0
