;redcode-94
;name nanozoo r08-08_48
;author Quillora
;strategy paper: bred by Quillora, run 8 (seed 8808; crossmode 2, xsize 60, ysize 30, rounds 150, randomspecies yes), cell 08_48, generation 180
;zoo run 8 species 14_05 pattern SPL.A_#>_MOV.I_>{_MOV.I_>{_DJN.F_$$_SPL.I_<@
;assert 1
spl.a  #   73 , >   21
mov.i  >   45 , {    0
mov.i  >   22 , {   -2
djn.f  $   -2 , $   -3
spl.i  <   75 , @    2
end 0
