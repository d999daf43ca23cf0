;redcode-94
;name nanozoo r06-02_103
;author Quillora
;strategy paper+stone: bred by Quillora, run 6 (seed 6606; crossmode 1, xsize 120, ysize 40, rounds 100, attraction no), cell 02_103, generation 93
;zoo run 6 species 01_102 pattern SPL.I_#<_MUL.I_}}_MOV.I_*{_DJN.I_$>_MOV.BA_#@
;assert 1
spl.i  #   60 , <   24
mul.i  }   12 , }    0
mov.i  *   67 , {    0
djn.i  $   78 , >   37
mov.ba #    0 , @   50
end 0
