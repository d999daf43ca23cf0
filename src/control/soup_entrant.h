// Warriors that enter the soup from outside its breeding (the best of a
// family kept aside, a cross of hall warriors, a benchmark pool's best):
// such an entrant takes the place of a fight's child in the loser's cell,
// and only where the soup is weak, so that it meets the soup where the soup
// has least to lose. A region is the loser's cell and its eight
// neighbours, which the fight holds; its strength is the sum of their wins
// x score, an empty cell 0; it is weak when it is no stronger than the mean
// of the regions looked at before it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/evolve_step.h"
#include "engine/random_warrior.h"
#include "platform/random_source.h"
#include "settings/program_context.h"
#include "soup/cell_naming.h"
#include "soup/cell_store.h"
#include "soup/warrior_format.h"

namespace quillora {

// The weight of the newest region in the running mean.
inline constexpr double kRegionMeanWeight = 1.0 / 16;

// Where entrants come from.
class EntrantSource {
 public:
  EntrantSource() = default;
  EntrantSource(const EntrantSource&) = delete;
  EntrantSource& operator=(const EntrantSource&) = delete;
  virtual ~EntrantSource() = default;

  // True iff the source would send a warrior in after the run's fight
  // number fights.
  virtual bool ready(long fights) const = 0;
  // The whole text of the warrior for cell, or nullopt iff the source has
  // none after all. Either way the source counts as having sent one.
  virtual std::optional<std::string> take(RandomSource& random,
                                          const CellFile& cell,
                                          long fights) = 0;
};

// The sum of wins x score over cell and its eight neighbours (no
// wrap-around; a cell without a file counts 0). Throws FileError when an
// opened file cannot be read.
double regionStrength(const ProgramContext& ctx, CellStore& cells,
                      CellPos cell);

class WeakRegionGate {
 public:
  // True iff the region around cell is no stronger than the running mean
  // of those looked at before (the first always is); the region then joins
  // the mean.
  bool weak(const ProgramContext& ctx, CellStore& cells, CellPos cell);

 private:
  std::optional<double> mean_;
};

// text with its win record and any earlier entrant line left out, then the
// line ";entrant <what> at fight <fights>".
std::string entrantText(std::string_view text, const std::string& what,
                        long fights);

// A new warrior's whole file: header (name, origin, parents, generation),
// the lines, the end line with start, the species line.
std::string newWarriorText(const Settings& settings,
                           const WarriorHeader& header,
                           const std::vector<RedcodeLine>& lines, int start);

// The species a warrior made for cell gets: a fresh tag with randomspecies
// on (its draws), else the cell's own name.
std::string entrantSpecies(const ProgramContext& ctx, RandomSource& random,
                           const CellFile& cell);

// Writes text over cell through cells; returns what the run tells of it as
// of a child.
EvolveResult placeEntrant(CellStore& cells, const CellFile& cell,
                          std::string text);

}  // namespace quillora
