// The program entry's state: the program-wide values every layer reads and
// the main menu's own state, side by side. One Context lives in the program
// entry; each part below the control layer is handed only the part it needs
// (a ProgramContext or a MenuState), and a run keeps its own state itself.
#pragma once

#include "display/menu_state.h"
#include "settings/program_context.h"

namespace quillora {

struct Context : ProgramContext, MenuState {};

// Computes every derived value from ctx.settings (after validation): name
// widths, token counts, geometry, battlecmd and the score file name. Creates
// the display cache when the soup is shown. The set-up takes the same steps
// in its own order: createDisplayCache, computeTokenCounts (settings/),
// computeGeometry and computeBattleValues (battle/).
void computeDerivedValues(Context& ctx);

// Creates the display cache for the soup's size iff displaysoup is on.
void createDisplayCache(Context& ctx);
// The status line's place and the cell names' widths.
void computeGeometry(ProgramContext& ctx);

}  // namespace quillora
