;redcode-94
;name nanozoo r04-11_09
;author Quillora
;strategy paper: bred by Quillora, run 4 (seed 4404; crossmode 3, xsize 77, ysize 21, rounds 200), cell 11_09, generation 137
;zoo run 4 species 16_08 pattern SPL.A_#}_MOV.I_><_MOV.I_>}_MOV.I_>}_JMP.BA_${
;assert 1
spl.a  #    9 , }   67
mov.i  >   29 , <   -1
mov.i  >   50 , }   -2
mov.i  >   50 , }   -2
jmp.ba $   -2 , {   -2
end 0
