;redcode-94
;name nanozoo r06-19_088
;author Quillora
;strategy stone: bred by Quillora, run 6 (seed 6606; crossmode 1, xsize 120, ysize 40, rounds 100, attraction no), cell 19_088, generation 102
;zoo run 6 species 19_088 pattern SPL.I_#>_MOV.I_$<_MOV.I_${_SUB.BA_><_DJN.F_$>
;assert 1
spl.i  #   76 , >   54
mov.i  $   34 , <   76
mov.i  $   76 , {   79
sub.ba >   55 , <   41
djn.f  $   78 , >   65
end 0
