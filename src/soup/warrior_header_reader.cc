#include "soup/warrior_header_reader.h"

#include "base/number_text.h"
#include "base/text_file.h"
#include "soup/cell_naming.h"

namespace quillora {
namespace {

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

WarriorHeader scanWarriorHeader(std::string_view text) {
  WarriorHeader header;
  LineCursor lines(text);
  std::string_view raw;
  while (lines.next(raw)) {
    const std::string line = toLower(trimLeadingSpaces(raw));
    const std::size_t n = line.size();
    if (n > 8 && startsWith(line, ";origin ")) header.origin = line.substr(8);
    if (n > 9 && startsWith(line, ";species ")) header.species = line.substr(9);
    if (n > 12 && startsWith(line, ";generation ")) {
      header.generation = readNumber(std::string_view(line).substr(12));
    }
    if (n > 6 && startsWith(line, ";wins ")) {
      header.wins = readNumber(std::string_view(line).substr(6));
    }
    if (n > 7 && startsWith(line, ";score ")) {
      header.score = readNumber(std::string_view(line).substr(7));
    }
    if (n > 20 && line[0] != ';' && !startsWith(line, "end ")) ++header.length;
  }
  return header;
}

WarriorHeader readWarriorHeaderFile(const std::string& path) {
  std::string text;
  if (!readTextFile(path, text)) return {};
  return scanWarriorHeader(text);
}

WarriorHeader readWarriorHeader(const Context& ctx, int x, int y) {
  return readWarriorHeaderFile(cellPath(ctx, x, y));
}

}  // namespace quillora
