/*
 * Reads warriors afresh from the soup's files, since a cell may have changed after the warrior was
 * taken. Both functions count a file without instructions as no warrior.
 */
#include "hall/soup_warrior.h"

#include <string_view>
#include <utility>

#include "base/text_file.h"
#include "soup/cell_naming.h"
#include "soup/warrior_header_reader.h"

namespace quillora {

std::optional<SoupWarrior> parentNow(const ProgramContext& ctx,
                                     const SoupWarrior& child) {
  LineCursor lines(child.text);
  std::string_view line;
  while (lines.next(line)) {
    // The first ";parent" line decides, as each way on from here returns.
    if (!line.starts_with(";parent")) continue;
    const std::size_t start = line.find(' ');
    if (start == std::string_view::npos) return std::nullopt;
    // Only the first name counts: of "a b" the parent is "a".
    const std::string_view names = trimLeadingSpaces(line.substr(start));
    const std::string name(names.substr(0, names.find(' ')));
    SoupWarrior parent;
    parent.path = soupFilePath(ctx, name);
    if (name.empty() || !readTextFile(parent.path, parent.text)) {
      return std::nullopt;
    }
    const WarriorHeader header = scanWarriorHeader(parent.text);
    if (header.length == 0) return std::nullopt;
    parent.cell = cellStem(ctx, name);
    parent.generation = header.generation;
    parent.origin = header.origin;
    // The file holds no such count, so the parent takes the child's.
    parent.fights = child.fights;
    return parent;
  }
  return std::nullopt;
}

// Path, cell and fights stay as passed in; text, generation and origin are renewed together, from
// the same reading.
std::optional<SoupWarrior> cellNow(SoupWarrior warrior) {
  std::string text;
  if (!readTextFile(warrior.path, text)) return std::nullopt;
  const WarriorHeader header = scanWarriorHeader(text);
  if (header.length == 0) return std::nullopt;
  warrior.text = std::move(text);
  warrior.generation = header.generation;
  warrior.origin = header.origin;
  return warrior;
}

}  // namespace quillora
