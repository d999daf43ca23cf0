;redcode-94
;name nanozoo r04-18_08
;author Quillora
;strategy paper+clear: bred by Quillora, run 4 (seed 4404; crossmode 3, xsize 77, ysize 21, rounds 200), cell 18_08, generation 136
;zoo run 4 species 19_02 pattern SPL.BA_#>_MOV.I_${_MOV.I_<}_MOV.I_{{_JMP.BA_$<
;assert 1
spl.ba #   15 , >   64
mov.i  $   29 , {   63
mov.i  <   50 , }   -1
mov.i  {   -1 , {   24
jmp.ba $   -2 , <   34
end 0
