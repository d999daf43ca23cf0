/*
 * Sorts a warrior into a strategy class by marks in its text, without running it. familyOf has
 * programLines cut the text into fields, hands them to classifyStrategy and pairs the class with
 * the number of lines. programStart goes over the text on its own and stops at the same end line.
 * Nothing is kept between calls.
 */
#include "engine/warrior_family.h"

#include "base/number_text.h"
#include "base/text_file.h"

namespace quillora {
namespace {

bool isIndirect(const std::string& mode) {
  // A mode field carries padding, as in "@ ", so its first character decides; an empty field is no
  // pointer.
  return !mode.empty() &&
         std::string_view("@*<>{}").find(mode[0]) != std::string_view::npos;
}

bool stepsItsPointer(const std::string& mode) {
  return !mode.empty() &&
         std::string_view("<>{}").find(mode[0]) != std::string_view::npos;
}

bool isOneOf(const std::string& opcode,
             std::initializer_list<std::string_view> opcodes) {
  for (std::string_view o : opcodes) {
    if (opcode == o) return true;
  }
  return false;
}

bool readsAsZero(const std::string& value) {
  return roundToWhole(readNumber(value)) == 0;
}

}  // namespace

std::vector<RedcodeLine> programLines(std::string_view text) {
  std::vector<RedcodeLine> lines;
  LineCursor cursor(text);
  std::string_view line;
  while (cursor.next(line)) {
    const std::string lower = toLower(trimLeadingSpaces(line));
    if (lower.empty() || lower[0] == ';') continue;
    // Matches by prefix, so "end 1" closes the program as well, and what follows it is not
    // counted.
    if (lower.starts_with("end")) break;
    lines.push_back(splitRedcodeLine(lower));
  }
  return lines;
}

int programStart(std::string_view text) {
  LineCursor cursor(text);
  std::string_view line;
  while (cursor.next(line)) {
    const std::string lower = toLower(trimLeadingSpaces(line));
    if (lower.starts_with("end")) {
      return static_cast<int>(roundToWhole(readNumber(lower.substr(3))));
    }
  }
  return 0;
}

Strategy classifyStrategy(const std::vector<RedcodeLine>& lines) {
  bool split = false, copies = false, steps = false, bombs = false;
  bool scans = false, clears = false, imp = false;
  for (const RedcodeLine& l : lines) {
    if (l.opcode == "spl") split = true;
    if (isOneOf(l.opcode, {"add", "sub", "mul"})) steps = true;
    if (isOneOf(l.opcode, {"seq", "sne", "cmp", "jmz", "jmn"})) scans = true;
    if (l.opcode != "mov") continue;
    if (isIndirect(l.aMode) && isIndirect(l.bMode)) copies = true;
    // A MOV between two pointers sets this mark too, so a copier without an SPL can still end up a
    // stone or a clear.
    if (isIndirect(l.bMode)) bombs = true;
    if (stepsItsPointer(l.bMode)) clears = true;
    if (l.aMode == "$ " && readsAsZero(l.aValue) && l.bMode == "$ " &&
        !readsAsZero(l.bValue)) {
      imp = true;
    }
  }
  // Several marks may be set at once and the first test that holds wins: SPL, ADD and "mov @ 73, {
  // -1" together give a paper, not a stone.
  if (split && copies) return Strategy::kPaper;
  if (bombs && steps) return Strategy::kStone;
  if (scans) return Strategy::kScanner;
  if (clears) return Strategy::kClear;
  if (imp) return Strategy::kImp;
  return Strategy::kOther;
}

WarriorFamily familyOf(std::string_view text) {
  const std::vector<RedcodeLine> lines = programLines(text);
  return {classifyStrategy(lines), static_cast<int>(lines.size())};
}

std::string strategyName(Strategy strategy) {
  switch (strategy) {
    case Strategy::kPaper:
      return "paper";
    case Strategy::kStone:
      return "stone";
    case Strategy::kScanner:
      return "scanner";
    case Strategy::kClear:
      return "clear";
    case Strategy::kImp:
      return "imp";
    case Strategy::kOther:
      break;
  }
  return "other";
}

}  // namespace quillora
