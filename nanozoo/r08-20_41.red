;redcode-94
;name nanozoo r08-20_41
;author Quillora
;strategy paper+scanner: bred by Quillora, run 8 (seed 8808; crossmode 2, xsize 60, ysize 30, rounds 150, randomspecies yes), cell 20_41, generation 186
;zoo run 8 species 14_05 pattern SPL.I_#>_MOV.I_*{_MOV.I_<{_DJN.I_$$_JMN.I_}<
;assert 1
spl.i  #   73 , >   21
mov.i  *   47 , {   -1
mov.i  <   33 , {   -2
djn.i  $   -2 , $   -3
jmn.i  }    0 , <   28
end 0
