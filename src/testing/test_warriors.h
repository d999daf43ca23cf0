// Two small warriors that the real simulator fights in tests: an imp that
// ties most battles and a stone that beats it now and then.
#pragma once

namespace quillora {

inline constexpr const char* kTinyImp =
    ";redcode-94\n;name Tiny Imp\n;author Tester One\n;assert 1\n"
    "mov.i #0, $1\nend\n";
inline constexpr const char* kTinyStone =
    ";redcode-94\n;name Tiny Stone\n;author Tester Two\n;assert 1\n"
    "add.ab #4, $3\nmov.i $2, @2\njmp.a $-2\ndat #0, #0\nend\n";

}  // namespace quillora
