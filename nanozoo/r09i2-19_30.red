;redcode-94
;name nanozoo r09i2-19_30
;author Quillora
;strategy paper: bred by Quillora, run 9 island 2 (seed 9909; crossmode 1, xsize 40, ysize 20, rounds 100), cell 19_30, generation 209
;zoo run 9 species 15_30 pattern SPL.F_#}_MOV.I_>}_MOV.I_*}_MOV.I_*}_DJN.I_$>
;assert 1
spl.f  #   46 , }    0
mov.i  >    8 , }   -1
mov.i  *   26 , }    0
mov.i  *   72 , }   -2
djn.i  $   -2 , >   23
end 0
