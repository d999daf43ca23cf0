// The program-wide values: the settings record and what set-up derives from
// it (name widths, token counts, screen geometry, command prefixes, the score
// file name). They are fixed once set-up has run, except for what the options
// menu changes, and every layer above the settings reads them.
#pragma once

#include <string>
#include <vector>

#include "settings/settings.h"

namespace quillora {

struct ProgramContext {
  Settings settings;

  // Cell file name widths (computed at set-up from xsize and ysize).
  int xdigits = 2;
  int ydigits = 2;
  int stemLength = 5;

  // Token counts of the opcode tables (computed at set-up).
  int instructionCount = 0;
  int modifierCount = 0;
  int aModeCount = 0;
  int bModeCount = 0;

  // Screen geometry of the soup map.
  int statusRow = 24;
  int statusColumn = 14;

  // Command prefixes and the score file name.
  std::string battlecmd;
  std::string viewcmd;
  std::string scoreFile = "qltemp.sco";

  // Folders of the data installed with the program, where the benchmark
  // looks for a relative benchdir that the working folder lacks.
  std::vector<std::string> dataDirs;
};

// The entry counts of the four opcode token tables.
void computeTokenCounts(ProgramContext& ctx);

}  // namespace quillora
