// The warrior an island sends to the next one, and how it travels: the
// strongest of a sample of the island's cells, its text with its win record
// left behind and one line added that tells where it came from.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "control/context.h"
#include "platform/random_source.h"

namespace quillora {

// How many cells an island looks at to find its strongest warrior.
inline constexpr int kStrongSampleSize = 64;

struct StrongCell {
  std::string name;  // its cell file name
  std::string path;
  std::string text;  // the whole file
  float wins = 0;
  float score = 0;
};

// The strongest warrior among samples cells drawn at random (repeats
// allowed): the most wins times average score, as attraction weighs a
// mate, then the highest generation; the first drawn of equals. Returns
// nullopt iff every drawn cell is empty.
std::optional<StrongCell> strongestSampledCell(const Context& ctx,
                                               RandomSource& random,
                                               int samples);

// The text that an island writes into a cell for a warrior sent by island
// from after its fight fights: text without its ";wins" and ";score" lines
// (it has won nothing in its new soup yet), then the line
// ";migrant from island <from> at fight <fights>". Every other line, the
// lineage and any earlier ";migrant" lines among them, stays as it was.
std::string migrantText(std::string_view text, int from, long fights);

}  // namespace quillora
