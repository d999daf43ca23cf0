/*
 * Builds and cuts the text of warrior files. A writer appends the header, then its instruction
 * lines, then the tail to one string; formatRedcodeLine adds no line end, so the caller does.
 */
#include "soup/warrior_format.h"

#include "base/number_text.h"
#include "base/text_file.h"

namespace quillora {
namespace {

// Columns count from 1. The check keeps substr from throwing when the field starts beyond the
// text; substr itself shortens a field that runs over the end.
std::string field(std::string_view text, std::size_t column,
                  std::size_t width) {
  if (column - 1 >= text.size()) return {};
  return std::string(text.substr(column - 1, width));
}

void appendLine(std::string& out, std::string_view a, std::string_view b = {}) {
  out += a;
  out += b;
  out += kLineEnd;
}

}  // namespace

std::string formatValueField(long long v) {
  std::string text = std::to_string(v);
  if (text.size() < 4) return std::string(4 - text.size(), ' ') + text;
  // A minus sign can be lost here: -1000 becomes "1000".
  return text.substr(text.size() - 4);
}

std::string formatRedcodeLine(const RedcodeLine& line) {
  std::string out;
  out.reserve(22);
  out += line.opcode;
  out += line.modifier;
  out += line.aMode;
  out += line.aValue;
  out += " , ";
  out += line.bMode;
  out += line.bValue;
  return out;
}

RedcodeLine splitRedcodeLine(std::string_view text) {
  // Skips columns 14 to 16, the " , " between the operands.
  return {field(text, 1, 3),  field(text, 4, 4),  field(text, 8, 2),
          field(text, 10, 4), field(text, 17, 2), field(text, 19, 4)};
}

void writeWarriorHeader(std::string& out, const Settings& settings,
                        const WarriorHeader& header) {
  appendLine(out, ";", settings.redcodeline);
  appendLine(out, ";name ", header.name);
  appendLine(out, ";author ", settings.authorline);
  appendLine(out, ";strategy Evolved by ", settings.versionline);
  appendLine(out, ";origin ", header.origin);
  // A space can only separate two names, so it selects the plural keyword.
  const bool twoParents = header.parents.find(' ') != std::string::npos;
  appendLine(out, twoParents ? ";parents " : ";parent ", header.parents);
  // No space after the keyword, because numberText supplies one before the number; "end" below
  // relies on the same.
  appendLine(out, ";generation", numberText(header.generation));
  appendLine(out, ";assert 1");
}

void writeWarriorTail(std::string& out, int start, std::string_view species) {
  appendLine(out, "end", numberText(static_cast<float>(start)));
  appendLine(out, ";species ", species);
}

}  // namespace quillora
