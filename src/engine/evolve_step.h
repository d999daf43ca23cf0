// The breeding step: the loser's cell receives a child of the winner, bred
// by crossover with a neighbouring mate and by mutation, with its species
// decided.
#pragma once

#include <string>

#include "control/context.h"
#include "platform/random_source.h"
#include "soup/cell_naming.h"

namespace quillora {

struct EvolveResult {
  CellPos childCell;  // the loser's cell
  int length = 0;
  std::string origin;
  std::string species;
  float generation = 0;
  bool crossed = false;
  bool newSpecies = false;
};

// Breeds a child of the winner into the loser's file (replaced whole, never
// left part-written). Throws FileError or GeneralError when a parent file
// cannot be read to its end.
EvolveResult evolveStep(const Context& ctx, RandomSource& random,
                        const std::string& winnerName,
                        const std::string& winnerPath,
                        const std::string& loserName,
                        const std::string& loserPath);

}  // namespace quillora
