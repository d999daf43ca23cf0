;redcode-94
;name nanozoo r09i2-04_32
;author Quillora
;strategy paper: bred by Quillora, run 9 island 2 (seed 9909; crossmode 1, xsize 40, ysize 20, rounds 100), cell 04_32, generation 189
;zoo run 9 species 06_28 pattern SPL.I_#{_MOV.I_*{_MOV.I_>{_DJN.F_$<_MOD.A_#<
;assert 1
spl.i  #   54 , {    0
mov.i  *   22 , {   -3
mov.i  >   24 , {   -2
djn.f  $   -2 , <   63
mod.a  #   25 , <    0
end 0
