;redcode-94
;name nanozoo r09i2-01_12
;author Quillora
;strategy paper: bred by Quillora, run 9 island 2 (seed 9909; crossmode 1, xsize 40, ysize 20, rounds 100), cell 01_12, generation 218
;zoo run 9 species 10_15 pattern SPL.I_#}_MOV.I_*}_MOV.I_>}_MOV.I_#}_DJN.BA_$<
;assert 1
spl.i  #   46 , }    0
mov.i  *   10 , }   -1
mov.i  >   26 , }   -1
mov.i  #   74 , }   -2
djn.ba $   -2 , <   67
end 0
