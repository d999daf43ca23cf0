#include "control/context.h"

#include <algorithm>

#include "base/number_text.h"
#include "battle/command_lines.h"
#include "soup/cell_naming.h"

namespace quillora {

void computeDerivedValues(Context& ctx) {
  const Settings& s = ctx.settings;
  const int xsize = static_cast<int>(s.xsize);
  const int ysize = static_cast<int>(s.ysize);
  if (s.displaysoup != 0) ctx.displayCache = DisplayCache(xsize, ysize);
  ctx.instructionCount = static_cast<int>(s.instructions.size() / 4);
  ctx.modifierCount = static_cast<int>(s.modifiers.size() / 3);
  ctx.aModeCount = static_cast<int>(s.adrAmodes.size() / 2);
  ctx.bModeCount = static_cast<int>(s.adrBmodes.size() / 2);
  ctx.statusRow = ysize + 3;
  ctx.statusColumn = std::max(1, static_cast<int>(intOf(xsize / 2.0)) - 24);
  ctx.xdigits = nameDigitsFor(xsize);
  ctx.ydigits = nameDigitsFor(ysize);
  ctx.stemLength = ctx.ydigits + 1 + ctx.xdigits;
  ctx.battlecmd = buildBattleCommand(s);
  ctx.scoreFile = s.tempbase + ".sco";
}

}  // namespace quillora
