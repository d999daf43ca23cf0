/*
 * Turns the settings into the values derived from them, all kept in one shared Context; with
 * displaysoup at 0 the display cache is left as it was rather than replaced.
 */
#include "control/context.h"

#include "battle/command_lines.h"
#include "display/soup_display.h"
#include "soup/cell_naming.h"

namespace quillora {

void computeDerivedValues(Context& ctx) {
  createDisplayCache(ctx);
  computeTokenCounts(ctx);
  computeGeometry(ctx);
  computeBattleValues(ctx);
}

void createDisplayCache(Context& ctx) {
  const Settings& s = ctx.settings;
  if (s.displaysoup != 0) {
    ctx.displayCache =
        DisplayCache(static_cast<int>(s.xsize), static_cast<int>(s.ysize));
  }
}

void computeGeometry(ProgramContext& ctx) {
  computeStatusGeometry(ctx);
  computeNameWidths(ctx);
}

}  // namespace quillora
