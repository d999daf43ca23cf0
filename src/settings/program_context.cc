/*
 * Derives the opcode table sizes by dividing each string's length by its token width, trailing
 * space included: 27 characters make 9 modifiers.
 */
#include "settings/program_context.h"

namespace quillora {

void computeTokenCounts(ProgramContext& ctx) {
  const Settings& s = ctx.settings;
  ctx.instructionCount = static_cast<int>(s.instructions.size() / 4);
  ctx.modifierCount = static_cast<int>(s.modifiers.size() / 3);
  ctx.aModeCount = static_cast<int>(s.adrAmodes.size() / 2);
  ctx.bModeCount = static_cast<int>(s.adrBmodes.size() / 2);
}

}  // namespace quillora
