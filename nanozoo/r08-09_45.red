;redcode-94
;name nanozoo r08-09_45
;author Quillora
;strategy paper: bred by Quillora, run 8 (seed 8808; crossmode 2, xsize 60, ysize 30, rounds 150, randomspecies yes), cell 09_45, generation 180
;zoo run 8 species 18_10 pattern SPL.A_#>_MOV.I_>{_MOV.I_}{_DJN.I_$$_SPL.AB_$@
;assert 1
spl.a  #   73 , >   21
mov.i  >   61 , {   -1
mov.i  }   29 , {   -2
djn.i  $   -2 , $   -3
spl.ab $   57 , @    2
end 0
