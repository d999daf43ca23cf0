;redcode-94
;name nanozoo r04-21_36
;author Quillora
;strategy paper+clear: bred by Quillora, run 4 (seed 4404; crossmode 3, xsize 77, ysize 21, rounds 200), cell 21_36, generation 170
;zoo run 4 species 15_34 pattern SPL.AB_#>_MOV.I_><_MOV.I_$<_JMP.X_$>
;assert 1
spl.ab #    7 , >   64
mov.i  >    7 , <   76
mov.i  $   36 , <   -2
jmp.x  $   -1 , >   25
end 0
