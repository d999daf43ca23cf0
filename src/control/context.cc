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

void computeTokenCounts(ProgramContext& ctx) {
  const Settings& s = ctx.settings;
  ctx.instructionCount = static_cast<int>(s.instructions.size() / 4);
  ctx.modifierCount = static_cast<int>(s.modifiers.size() / 3);
  ctx.aModeCount = static_cast<int>(s.adrAmodes.size() / 2);
  ctx.bModeCount = static_cast<int>(s.adrBmodes.size() / 2);
}

void computeGeometry(ProgramContext& ctx) {
  const int xsize = static_cast<int>(ctx.settings.xsize);
  const int ysize = static_cast<int>(ctx.settings.ysize);
  ctx.statusRow = statusRowFor(ysize);
  ctx.statusColumn = statusColumnFor(xsize);
  ctx.xdigits = nameDigitsFor(xsize);
  ctx.ydigits = nameDigitsFor(ysize);
  ctx.stemLength = ctx.ydigits + 1 + ctx.xdigits;
}

void computeBattleValues(ProgramContext& ctx) {
  ctx.battlecmd = buildBattleCommand(ctx.settings);
  ctx.scoreFile = ctx.settings.tempbase + ".sco";
}

}  // namespace quillora
