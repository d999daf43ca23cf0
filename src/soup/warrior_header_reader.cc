#include "soup/warrior_header_reader.h"

#include <algorithm>
#include <cmath>

#include "base/number_text.h"
#include "base/text_file.h"
#include "soup/cell_naming.h"

namespace quillora {
namespace {

char lowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Returns true iff text, folded to lower case, begins with lowerPrefix.
// Compares in place, so that scanning a file copies only the texts kept.
bool startsWithFolded(std::string_view text, std::string_view lowerPrefix) {
  if (text.size() < lowerPrefix.size()) return false;
  for (std::size_t i = 0; i < lowerPrefix.size(); ++i) {
    if (lowerAscii(text[i]) != lowerPrefix[i]) return false;
  }
  return true;
}

// Stores in rest what follows keyword, iff line is longer than keyword and
// begins with it (letter case aside).
bool keywordRest(std::string_view line, std::string_view keyword,
                 std::string_view& rest) {
  if (line.size() <= keyword.size() || !startsWithFolded(line, keyword)) {
    return false;
  }
  rest = line.substr(keyword.size());
  return true;
}

}  // namespace

WarriorHeader scanWarriorHeader(std::string_view text) {
  WarriorHeader header;
  LineCursor lines(text);
  std::string_view raw;
  while (lines.next(raw)) {
    const std::string_view line = trimLeadingSpaces(raw);
    if (line.empty()) continue;
    std::string_view rest;
    if (line[0] == ';') {
      // Numbers read the same in either case, so only texts are folded.
      if (keywordRest(line, ";origin ", rest)) {
        header.origin = toLower(rest);
      } else if (keywordRest(line, ";species ", rest)) {
        header.species = toLower(rest);
      } else if (keywordRest(line, ";generation ", rest)) {
        header.generation = readNumber(rest);
      } else if (keywordRest(line, ";wins ", rest)) {
        header.wins = winsValue(readNumber(rest));
      } else if (keywordRest(line, ";score ", rest)) {
        header.score = scoreValue(readNumber(rest)).value_or(0);
      }
    } else if (line.size() > 20 && !startsWithFolded(line, "end ")) {
      ++header.length;
    }
  }
  return header;
}

float winsValue(float raw) {
  if (!(raw >= 0) || std::isinf(raw)) return 0;
  return std::min(raw, kMaxWins);
}

std::optional<float> scoreValue(float raw) {
  if (!(raw >= 0 && raw <= 300)) return std::nullopt;
  return raw;
}

WarriorHeader readWarriorHeaderFile(const std::string& path) {
  std::string text;
  if (!readTextFile(path, text)) return {};
  return scanWarriorHeader(text);
}

WarriorHeader readWarriorHeader(const ProgramContext& ctx, int x, int y) {
  return readWarriorHeaderFile(cellPath(ctx, x, y));
}

}  // namespace quillora
