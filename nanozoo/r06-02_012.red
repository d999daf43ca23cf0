;redcode-94
;name nanozoo r06-02_012
;author Quillora
;strategy paper+clear: bred by Quillora, run 6 (seed 6606; crossmode 1, xsize 120, ysize 40, rounds 100, attraction no), cell 02_012, generation 102
;zoo run 6 species 04_013 pattern SPL.F_#<_MOV.I_@<_MOV.I_${_DJN.AB_${_DIV.I_{<
;assert 1
spl.f  #   32 , <   46
mov.i  @   34 , <   78
mov.i  $    3 , {   35
djn.ab $   78 , {   23
div.i  {   49 , <    0
end 0
