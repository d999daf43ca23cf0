// The soup's figures a progress row of the hall shows: how many species it
// holds and how long its warriors are.
#pragma once

#include "settings/program_context.h"

namespace quillora {

struct SoupFigures {
  int species = 0;        // distinct species (case aside) among its warriors
  double meanLength = 0;  // mean instructions of its warriors; 0: none
};

// The figures of the soup's cell files as they are now; a cell without a
// warrior, or whose file cannot be read, is left out.
SoupFigures readSoupFigures(const ProgramContext& ctx);

}  // namespace quillora
