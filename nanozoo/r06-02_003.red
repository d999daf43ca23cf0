;redcode-94
;name nanozoo r06-02_003
;author Quillora
;strategy paper+scanner: bred by Quillora, run 6 (seed 6606; crossmode 1, xsize 120, ysize 40, rounds 100, attraction no), cell 02_003, generation 96
;zoo run 6 species 03_003 pattern SPL.AB_#>_MOV.I_*<_MOV.I_>{_DJN.F_${_SEQ.F_**
;assert 1
spl.ab #   43 , >   46
mov.i  *   67 , <   77
mov.i  >   55 , {   39
djn.f  $   78 , {   38
seq.f  *   57 , *   51
end 0
