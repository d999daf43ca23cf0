// The family of a warrior: the kind of program it is, told from its
// opcodes, modifiers and modes (a strategy class), and its length. The
// breeding methods that keep several families alive sort warriors by it;
// two warriors of one family are alike enough that crossing them makes
// nothing new, two of different families may.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "soup/warrior_format.h"

namespace quillora {

// The strategy classes, in the order classifyStrategy tries them.
enum class Strategy { kPaper, kStone, kScanner, kClear, kImp, kOther };
inline constexpr int kStrategyCount = 6;

struct WarriorFamily {
  Strategy strategy = Strategy::kOther;
  int length = 0;  // instruction lines
  bool operator==(const WarriorFamily&) const = default;
};

// The instruction lines of a warrior file written in the soup's format (or
// a copy of one with more comment lines): every line between the comment
// lines at the top and the end line, cut into fields, in lower case.
std::vector<RedcodeLine> programLines(std::string_view text);

// The start position on the end line of text, 0 when it has none.
int programStart(std::string_view text);

// The first class whose mark the lines bear:
// - paper: an SPL and a MOV from a pointer to a pointer (it copies itself);
// - stone: a MOV through a pointer beside an ADD, SUB or MUL that steps it;
// - scanner: a SEQ, SNE, CMP, JMZ or JMN (it looks before it strikes);
// - clear: a MOV through a pointer that is incremented or decremented;
// - imp: a MOV of its own line to the one k lines on (k not 0);
// - other: none of these.
Strategy classifyStrategy(const std::vector<RedcodeLine>& lines);

WarriorFamily familyOf(std::string_view text);

// "paper", "stone", ...
std::string strategyName(Strategy strategy);

}  // namespace quillora
