;redcode-94
;name nanozoo r09i0-06_40
;author Quillora
;strategy paper: bred by Quillora, run 9 island 0 (seed 9909; crossmode 1, xsize 40, ysize 20, rounds 100), cell 06_40, generation 171
;zoo run 9 species 10_22 pattern SPL.I_#{_MOV.I_*{_MOV.I_>{_MOV.I_}{_DJN.AB_@>
;assert 1
spl.i  #   54 , {    0
mov.i  *   25 , {   -1
mov.i  >   24 , {   -1
mov.i  }   75 , {    0
djn.ab @   -1 , >   21
end 0
