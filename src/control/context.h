// The program-wide values: the settings record and what set-up derives from
// it (name widths, token counts, screen geometry, command prefixes), and the
// flags that the menu, the run loop and the tools share. One Context lives in
// the program entry and is passed by reference to the code that needs it.
#pragma once

#include <string>
#include <vector>

#include "display/display_cache.h"
#include "settings/settings.h"

namespace quillora {

struct Context {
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

  // Raised by a battle that gave no score; cleared only at set-up.
  bool stopFlag = false;

  // Menu state.
  int cursorX = 1;
  int cursorY = 1;
  bool cacheValid = false;
  bool soupHasWarriors = false;
  DisplayCache displayCache;
};

// Computes every derived value above from ctx.settings (after validation):
// name widths, token counts, geometry, battlecmd and the score file name.
// Creates the display cache when the soup is shown. The four steps below do
// the same in parts, for the set-up, which takes them in its own order.
void computeDerivedValues(Context& ctx);

// Creates the display cache for the soup's size iff displaysoup is on.
void createDisplayCache(Context& ctx);
// The entry counts of the four opcode token tables.
void computeTokenCounts(Context& ctx);
// statusRow, statusColumn, xdigits, ydigits and stemLength.
void computeGeometry(Context& ctx);
// battlecmd and the score file name.
// REQUIRES: settings validated.
void computeBattleValues(Context& ctx);

}  // namespace quillora
