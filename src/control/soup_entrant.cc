/*
 * Decides whether the soup is weak around a cell, builds the text of a warrior that may go in
 * there, and writes it. Strengths are read from the cell files through CellStore, and
 * WeakRegionGate compares them with a running mean that carries over from call to call.
 * placeEntrant does not ask the gate, so that choice is left to its caller. It takes finished
 * text, from wherever it came, and reads the result's fields back out of it.
 */
#include "control/soup_entrant.h"

#include "base/text_file.h"
#include "soup/warrior_header_reader.h"

namespace quillora {
namespace {

bool isLeftBehind(std::string_view line) {
  const std::string lower = toLower(trimLeadingSpaces(line));
  // The blank after each word is part of the match, so a comment such as ";winsome" stays in the
  // text.
  return lower.starts_with(";wins ") || lower.starts_with(";score ") ||
         lower.starts_with(";entrant ");
}

}  // namespace

double regionStrength(const ProgramContext& ctx, CellStore& cells,
                      CellPos cell) {
  double sum = 0;
  std::string text;
  // -1 stands for the cell itself, 0 to 7 for its neighbours.
  for (int d = -1; d < 8; ++d) {
    const CellPos c = d < 0 ? cell : neighbourOf(cell.x, cell.y, d);
    if (!cells.read(cellPath(ctx, c.x, c.y), text)) continue;
    const WarriorHeader header = scanWarriorHeader(text);
    sum += static_cast<double>(header.wins) * header.score;
  }
  return sum;
}

bool WeakRegionGate::weak(const ProgramContext& ctx, CellStore& cells,
                          CellPos cell) {
  const double strength = regionStrength(ctx, cells, cell);
  // Compared before the mean moves, else the region would be measured against itself.
  const bool isWeak = !mean_ || strength <= *mean_;
  // Weak or not, the region joins: after 400, a region of 0 gives 400 + (0 - 400) / 16 = 375.
  mean_ = mean_ ? *mean_ + kRegionMeanWeight * (strength - *mean_) : strength;
  return isWeak;
}

std::string entrantText(std::string_view text, const std::string& what,
                        long fights) {
  std::string out;
  out.reserve(text.size() + 48);
  LineCursor lines(text);
  std::string_view line;
  while (lines.next(line)) {
    if (isLeftBehind(line)) continue;
    out += line;
    out += kLineEnd;
  }
  out += ";entrant " + what + " at fight " + std::to_string(fights);
  out += kLineEnd;
  return out;
}

std::string newWarriorText(const Settings& settings,
                           const WarriorHeader& header,
                           const std::vector<RedcodeLine>& lines, int start) {
  std::string text;
  writeWarriorHeader(text, settings, header);
  for (const RedcodeLine& line : lines) {
    text += formatRedcodeLine(line);
    text += kLineEnd;
  }
  writeWarriorTail(text, start, header.species);
  return text;
}

std::string entrantSpecies(const ProgramContext& ctx, RandomSource& random,
                           const CellFile& cell) {
  return ctx.settings.randomspecies != 0 ? makeSpeciesTag(ctx, random)
                                         : cell.name;
}

EvolveResult placeEntrant(CellStore& cells, const CellFile& cell,
                          std::string text) {
  // The scan and the copy into the result come before text is moved into the store.
  const WarriorHeader header = scanWarriorHeader(text);
  EvolveResult result;
  result.childCell = {cell.x, cell.y};
  result.length = header.length;
  result.origin = header.origin;
  result.species = header.species;
  result.generation = header.generation;
  result.text = text;
  cells.replace(cell.path, std::move(text));
  return result;
}

}  // namespace quillora
