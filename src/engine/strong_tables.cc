/*
 * Swaps the strong token tables into a copy of a context.
 */
#include "engine/strong_tables.h"

namespace quillora {

ProgramContext withStrongTables(const ProgramContext& ctx) {
  ProgramContext strong = ctx;
  strong.settings.instructions = kStrongInstructions;
  strong.settings.modifiers = kStrongModifiers;
  strong.settings.adrAmodes = kStrongAModes;
  strong.settings.adrBmodes = kStrongBModes;
  // The counts must fit the new strings, so they are computed last.
  computeTokenCounts(strong);
  return strong;
}

}  // namespace quillora
