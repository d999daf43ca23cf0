;redcode-94
;name nanozoo r08-23_01
;author Quillora
;strategy paper+scanner: bred by Quillora, run 8 (seed 8808; crossmode 2, xsize 60, ysize 30, rounds 150, randomspecies yes), cell 23_01, generation 188
;zoo run 8 species 19_14 pattern SPL.I_#>_MOV.I_>{_MOV.I_{{_DJN.I_$$_JMN.I_$*
;assert 1
spl.i  #   75 , >   21
mov.i  >   14 , {   -1
mov.i  {   28 , {   -2
djn.i  $   -2 , $   -3
jmn.i  $   68 , *   -1
end 0
