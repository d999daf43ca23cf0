// The warrior file format: eight header lines of bookkeeping comments, the
// fixed-width instruction lines, the end line and the species line. Every
// writer of warrior files builds its text with these helpers.
#pragma once

#include <string>
#include <string_view>

#include "settings/settings.h"

namespace quillora {

// One instruction as six fixed-width text fields:
// opcode (3), modifier (4, ".i  "), aMode (2), aValue (4), bMode (2),
// bValue (4).
struct RedcodeLine {
  std::string opcode;
  std::string modifier;
  std::string aMode;
  std::string aValue;
  std::string bMode;
  std::string bValue;
  bool operator==(const RedcodeLine&) const = default;
};

struct WarriorHeader {
  std::string name;
  std::string origin;
  std::string parents;
  float generation = 0;
  std::string species;
  float wins = 0;
  float score = 0;
  int length = 0;
};

// The decimal text of v right-aligned in 4 characters; a longer text keeps
// only its last four characters.
std::string formatValueField(long long v);

// The 22-character line: opcode, modifier, aMode, aValue, " , ", bMode,
// bValue.
std::string formatRedcodeLine(const RedcodeLine& line);

// Cuts a line by columns (1-3, 4-7, 8-9, 10-13, 17-18, 19-22); fields beyond
// the end of a short text are shorter or empty.
RedcodeLine splitRedcodeLine(std::string_view text);

// Appends header lines 1 to 8 (";redcode" ... ";assert 1"), each ending in
// CR LF, from the header's name, origin, parents and generation.
void writeWarriorHeader(std::string& out, const Settings& settings,
                        const WarriorHeader& header);

// Appends "end" + number text of start, then ";species " + species.
void writeWarriorTail(std::string& out, int start, std::string_view species);

}  // namespace quillora
