// The breeding step: the loser's cell receives a child of the winner, bred
// by crossover with a neighbouring mate and by mutation, with its species
// decided.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/random_source.h"
#include "settings/program_context.h"
#include "soup/cell_naming.h"
#include "soup/cell_store.h"

namespace quillora {

struct EvolveResult {
  CellPos childCell;  // the loser's cell
  int length = 0;
  std::string origin;
  std::string species;
  float generation = 0;
  bool crossed = false;
  bool newSpecies = false;
  std::string text;  // the child's whole file
};

// Breeds a child of the winner into the loser's file, which is replaced whole
// (an interruption leaves the loser or the child, never a part). Throws when
// the winner cannot be read up to the line after its end line, the mate up to
// its end line, or the child cannot be written: FileError with crossmode 0,
// GeneralError with crossmode above 0; the loser's file is then unchanged.
// winnerText is the winner file's text when the caller knows it (it has just
// written it), so that the file need not be read again. Files are read and
// replaced through cells.
EvolveResult evolveStep(
    const ProgramContext& ctx, RandomSource& random, CellStore& cells,
    const std::string& winnerName, const std::string& winnerPath,
    const std::string& loserName, const std::string& loserPath,
    std::optional<std::string_view> winnerText = std::nullopt);

}  // namespace quillora
