/*
 * Turns pmars's listing of loaded warriors into Warrior values, and writes instructions and whole
 * warriors back as text. parsePmarsListing finds each header and hands the code lines to
 * parseInstruction, which reads them through a Reader cursor. Values are kept in 0..coresize-1 and
 * written as signed numbers, so text read back with the same coresize gives the same instruction.
 * Text that does not fit is reported as nullopt.
 */
#include "mars/instruction_text.h"

#include <cctype>
#include <cstdio>

namespace quillora::mars {
namespace {

// A cursor over one line of text.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  void skipBlanks() {
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t')) {
      ++at_;
    }
  }
  bool atEnd() const { return at_ == text_.size(); }
  bool take(char c) {
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  // Letters, upper-cased.
  std::string word() {
    std::string letters;
    while (at_ < text_.size() &&
           std::isalpha(static_cast<unsigned char>(text_[at_]))) {
      letters += static_cast<char>(
          std::toupper(static_cast<unsigned char>(text_[at_++])));
    }
    return letters;
  }
  // Moves on only when a symbol matches, so a failed read leaves the cursor where it was.
  std::optional<Mode> mode() {
    if (at_ == text_.size()) return std::nullopt;
    for (int m = 0; m < kModeCount; ++m) {
      if (text_[at_] == modeSymbol(static_cast<Mode>(m))) {
        ++at_;
        return static_cast<Mode>(m);
      }
    }
    return std::nullopt;
  }
  // A signed decimal number, reduced into 0..coresize-1.
  std::optional<int> value(int coresize) {
    bool negative = take('-');
    if (!negative) take('+');
    const std::size_t digitsFrom = at_;
    long long reduced = 0;
    while (at_ < text_.size() &&
           std::isdigit(static_cast<unsigned char>(text_[at_]))) {
      // Reduced at every digit, so a number of any length cannot overflow. With a core of 80,
      // "165" goes 1, 16, 5. The coresize must be above 0.
      reduced = (reduced * 10 + (text_[at_++] - '0')) % coresize;
    }
    // A sign with no digit after it is not a number.
    if (at_ == digitsFrom) return std::nullopt;
    // "-2" becomes 78 in a core of 80. "-80" has been reduced to 0 and must stay so, as 80 - 0
    // would lie outside the range.
    if (negative && reduced != 0) reduced = coresize - reduced;
    return static_cast<int>(reduced);
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

// Tries the names of the values 0 to N-1 in turn, so the enum must be numbered without gaps.
template <typename T, int N, typename Name>
std::optional<T> byName(const std::string& word, Name name) {
  for (int i = 0; i < N; ++i) {
    if (word == name(static_cast<T>(i))) return static_cast<T>(i);
  }
  return std::nullopt;
}

// The upper half of the core is shown as negative: of 80 cells, 40 stays 40, 41 becomes -39 and 79
// becomes -1.
int shown(int value, int coresize) {
  return value > coresize / 2 ? value - coresize : value;
}

// Blank lines are kept, since parsePmarsListing counts lines from the header; a newline at the
// very end adds no empty line. The views point into text, which must outlive them.
std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.push_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// 'Program "NAME" (length N) by "AUTHOR"' read into the warrior's name and
// author; returns its length, or -1 iff the line is not such a header.
int readHeader(std::string_view line, Warrior& warrior) {
  static constexpr std::string_view kOpen = "Program \"";
  static constexpr std::string_view kLength = "\" (length ";
  static constexpr std::string_view kBy = ") by \"";
  if (line.substr(0, kOpen.size()) != kOpen || line.empty() ||
      line.back() != '"') {
    return -1;
  }
  // The last match is taken, so a name that itself contains this text is kept whole.
  const std::size_t lengthAt = line.rfind(kLength);
  if (lengthAt == std::string_view::npos || lengthAt < kOpen.size()) return -1;
  const std::size_t byAt = line.find(kBy, lengthAt);
  if (byAt == std::string_view::npos) return -1;
  const std::size_t digitsAt = lengthAt + kLength.size();
  int length = 0;
  for (std::size_t i = digitsAt; i < byAt; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(line[i]))) return -1;
    length = length * 10 + (line[i] - '0');
    // Checked after each digit, which stops the length long before an int could overflow.
    if (length > 100000) return -1;
  }
  const std::size_t authorAt = byAt + kBy.size();
  // Without this, a line ending right after the opening quote would have that quote taken for the
  // closing one too. An empty author, "" in the line, still passes.
  if (authorAt > line.size() - 1) return -1;
  // Stored only once the whole line has been accepted, so a return of -1 leaves the warrior
  // untouched.
  warrior.name =
      std::string(line.substr(kOpen.size(), lengthAt - kOpen.size()));
  warrior.author =
      std::string(line.substr(authorAt, line.size() - 1 - authorAt));
  return length;
}

}  // namespace

// Takes only the full form: "mov.i $0, $1" is read, but a missing modifier or mode, or anything
// after the second value, gives nullopt.
std::optional<Instruction> parseInstruction(std::string_view line,
                                            int coresize) {
  Reader reader(line);
  Instruction in;
  reader.skipBlanks();
  const auto op = byName<Opcode, kOpcodeCount>(reader.word(), opcodeName);
  if (!op) return std::nullopt;
  in.op = *op;
  reader.skipBlanks();
  if (!reader.take('.')) return std::nullopt;
  reader.skipBlanks();
  const auto mod =
      byName<Modifier, kModifierCount>(reader.word(), modifierName);
  if (!mod) return std::nullopt;
  in.mod = *mod;
  reader.skipBlanks();
  const auto aMode = reader.mode();
  reader.skipBlanks();
  const auto a = reader.value(coresize);
  reader.skipBlanks();
  if (!aMode || !a || !reader.take(',')) return std::nullopt;
  reader.skipBlanks();
  const auto bMode = reader.mode();
  reader.skipBlanks();
  const auto b = reader.value(coresize);
  reader.skipBlanks();
  if (!bMode || !b || !reader.atEnd()) return std::nullopt;
  in.aMode = *aMode;
  in.a = *a;
  in.bMode = *bMode;
  in.b = *b;
  return in;
}

std::optional<std::vector<Warrior>> parsePmarsListing(std::string_view text,
                                                      int coresize) {
  const std::vector<std::string_view> lines = linesOf(text);
  std::vector<Warrior> warriors;
  for (std::size_t at = 0; at < lines.size(); ++at) {
    Warrior warrior;
    const int length = readHeader(lines[at], warrior);
    // Lines outside a warrior's block are passed over.
    if (length < 0) continue;
    // A blank line, then "ORG START" when the start is inside the code.
    std::size_t line = at + 2;
    if (line < lines.size() &&
        lines[line].find("ORG") != std::string_view::npos &&
        lines[line].find("START") != std::string_view::npos) {
      ++line;
    }
    for (int i = 0; i < length; ++i, ++line) {
      // A code line is six columns of label, one column that is skipped, then the instruction. A
      // missing or short line refuses the whole listing, not just this warrior.
      if (line >= lines.size() || lines[line].size() < 7) return std::nullopt;
      const std::string_view label = lines[line].substr(0, 6);
      const auto in = parseInstruction(lines[line].substr(7), coresize);
      if (!in) return std::nullopt;
      // The start comes from the labelled line, not from the ORG line skipped above.
      if (label == "START ") warrior.start = i;
      warrior.code.push_back(*in);
    }
    warriors.push_back(std::move(warrior));
    // The loop's own increment then lands on the first line after this code.
    at = line - 1;
  }
  if (warriors.empty()) return std::nullopt;
  return warriors;
}

std::string instructionText(const Instruction& in, int coresize) {
  char text[64];
  std::snprintf(text, sizeof text, "%3s.%-2s %c%6d, %c%6d", opcodeName(in.op),
                modifierName(in.mod), modeSymbol(in.aMode),
                shown(in.a, coresize), modeSymbol(in.bMode),
                shown(in.b, coresize));
  return text;
}

std::string redcodeText(const Warrior& warrior, int coresize) {
  std::string text = ";redcode-94\n;name " + warrior.name + "\n;author " +
                     warrior.author + "\n";
  // The assertion always holds, so it rules out no settings.
  text += ";assert 1\n        ORG     " + std::to_string(warrior.start) + "\n";
  for (const Instruction& in : warrior.code) {
    text += "        " + std::string(opcodeName(in.op)) + "." +
            modifierName(in.mod) + " " + modeSymbol(in.aMode) +
            std::to_string(shown(in.a, coresize)) + ", " +
            modeSymbol(in.bMode) + std::to_string(shown(in.b, coresize)) + "\n";
  }
  // Written only if there is one, since a PIN of 0 is not the same as none.
  if (warrior.pin)
    text += "        PIN     " + std::to_string(*warrior.pin) + "\n";
  text += "        END\n";
  return text;
}

}  // namespace quillora::mars
