// Small warriors for tests: two that the real simulator fights (an imp that
// ties most battles and a stone that beats it now and then), and a writer of
// warrior files framed as cell files are.
#pragma once

#include <string>
#include <vector>

#include "base/text_file.h"

namespace quillora {

inline constexpr const char* kTinyImp =
    ";redcode-94\n;name Tiny Imp\n;author Tester One\n;assert 1\n"
    "mov.i #0, $1\nend\n";
inline constexpr const char* kTinyStone =
    ";redcode-94\n;name Tiny Stone\n;author Tester Two\n;assert 1\n"
    "add.ab #4, $3\nmov.i $2, @2\njmp.a $-2\ndat #0, #0\nend\n";

// Writes a warrior file named name with the given instruction lines (each
// 22 characters or longer to count as an instruction), framed as a cell
// file is.
inline void writeTestWarrior(const std::string& path, const std::string& name,
                             const std::vector<std::string>& instructions) {
  std::string text =
      ";redcode\r\n;name " + name + "\r\n;author test\r\n;assert 1\r\n";
  for (const std::string& line : instructions) text += line + "\r\n";
  text += "end  0\r\n";
  writeTextFile(path, text);
}

inline const std::vector<std::string> kImpLines = {"mov.i  $    0 , $    1"};

}  // namespace quillora
