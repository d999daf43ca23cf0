;redcode-94
;name nanozoo r09i2-17_04
;author Quillora
;strategy paper+clear: bred by Quillora, run 9 island 2 (seed 9909; crossmode 1, xsize 40, ysize 20, rounds 100), cell 17_04, generation 180
;zoo run 9 species 15_09 pattern SPL.BA_#{_MOV.I_@{_MOV.I_${_JMP.F_$}
;assert 1
spl.ba #   57 , {    0
mov.i  @    0 , {   -3
mov.i  $   17 , {   -2
jmp.f  $   -2 , }   27
end 0
