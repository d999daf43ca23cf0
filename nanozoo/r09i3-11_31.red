;redcode-94
;name nanozoo r09i3-11_31
;author Quillora
;strategy scanner: bred by Quillora, run 9 island 3 (seed 9909; crossmode 1, xsize 40, ysize 20, rounds 100), cell 11_31, generation 191
;zoo run 9 species 09_34 pattern SPL.F_#>_SPL.BA_#}_MOV.I_#}_DJN.X_<>_JMZ.AB_>$
;assert 1
spl.f  #    0 , >    0
spl.ba #   32 , }   29
mov.i  #   66 , }    1
djn.x  <   48 , >    4
jmz.ab >    2 , $    2
end 0
