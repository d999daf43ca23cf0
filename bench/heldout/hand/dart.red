;redcode-94
;name Dart
;author Quillora Team
;strategy Jump stone: throws jmp bombs that lead to a dat.
;assert CORESIZE==80 && MAXLENGTH>=5

loop    add.f   step, dart
        mov.i   dart, @dart
        jmp.a   loop
dart    jmp.a   $-1, $9
step    dat     #9, #9
        end     loop
