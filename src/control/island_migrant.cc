/*
 * Picks a strong warrior from the soup by random sampling and prepares a warrior's text for its
 * move to another island. The sampled cell is returned with its file's text unchanged, win record
 * included; dropping the record and noting where the warrior came from is a separate step on
 * whatever text is passed in. Neither step writes to the soup.
 */
#include "control/island_migrant.h"

#include "base/text_file.h"
#include "soup/cell_naming.h"
#include "soup/warrior_header_reader.h"

namespace quillora {
namespace {

bool isWinRecordLine(std::string_view line) {
  const std::string lower = toLower(trimLeadingSpaces(line));
  return lower.starts_with(";wins ") || lower.starts_with(";score ");
}

}  // namespace

std::optional<StrongCell> strongestSampledCell(const Context& ctx,
                                               RandomSource& random,
                                               int samples) {
  const int xsize = static_cast<int>(ctx.settings.xsize);
  const int ysize = static_cast<int>(ctx.settings.ysize);
  std::optional<StrongCell> best;
  float bestStrength = 0;
  float bestGeneration = 0;
  for (int i = 0; i < samples; ++i) {
    const int x =
        static_cast<int>(random.next() * static_cast<double>(xsize)) + 1;
    const int y =
        static_cast<int>(random.next() * static_cast<double>(ysize)) + 1;
    StrongCell cell{cellFileName(ctx, x, y), cellPath(ctx, x, y), "", 0, 0};
    // An unreadable cell still uses up its sample, so the result can be empty.
    if (!readTextFile(cell.path, cell.text)) continue;
    const WarriorHeader header = scanWarriorHeader(cell.text);
    if (header.length == 0) continue;
    const float strength = header.wins * header.score;
    // 3 wins at score 50 (150) beat 1 win at 120; equal strengths, such as two cells without wins,
    // go to the higher generation.
    if (best &&
        (strength < bestStrength ||
         (strength == bestStrength && header.generation <= bestGeneration))) {
      continue;
    }
    cell.wins = header.wins;
    cell.score = header.score;
    best = std::move(cell);
    bestStrength = strength;
    bestGeneration = header.generation;
  }
  return best;
}

std::string migrantText(std::string_view text, int from, long fights) {
  std::string out;
  out.reserve(text.size() + 48);
  LineCursor lines(text);
  std::string_view line;
  while (lines.next(line)) {
    if (isWinRecordLine(line)) continue;
    out += line;
    out += kLineEnd;
  }
  out += ";migrant from island " + std::to_string(from) + " at fight " +
         std::to_string(fights);
  out += kLineEnd;
  return out;
}

}  // namespace quillora
