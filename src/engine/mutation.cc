/*
 * Changes the fields of a line, decides whether it and an extra line are written, and finally
 * settles the start position. MutationState carries the result from step to step: outputLine
 * counts the written lines in length, which bounds later insertions, feeds the small random values
 * of mutateLine and limits the start in mutateStart. The start therefore has to be settled after
 * the last line is out.
 */
#include "engine/mutation.h"

#include "base/number_text.h"
#include "base/text_file.h"
#include "engine/random_warrior.h"

namespace quillora {
namespace {

// One value field's mutation: a step of one with chance incdec, otherwise a
// fresh random value.
void mutateValue(const ProgramContext& ctx, RandomSource& random,
                 std::string& value, float chance, float incdec,
                 float smallChance, int length) {
  if (random.next() >= chance) return;
  if (random.next() < incdec) {
    const double step = random.next() > 0.5f ? 1.0 : -1.0;
    value = formatValueField(roundToWhole(readNumber(value) + step));
  } else {
    value = randomValueField(ctx, random, smallChance, length);
  }
}

void appendLine(std::string& child, const RedcodeLine& line) {
  child += formatRedcodeLine(line);
  child += kLineEnd;
}

}  // namespace

void mutateLine(const ProgramContext& ctx, RandomSource& random,
                RedcodeLine& line, std::string_view winnerOpcode,
                MutationState& state) {
  const Settings& s = ctx.settings;
  if (random.next() < s.instchance) line.opcode = randomOpcode(ctx, random);
  // This compares the final opcode, so a mate's opcode mutated back to the winner's does not
  // count. winnerOpcode must already be in lower case.
  if (toLower(line.opcode) != winnerOpcode) ++state.opcodeChanges;
  if (random.next() < s.modchance) line.modifier = randomModifier(ctx, random);
  if (random.next() < s.modeAchance) line.aMode = randomAMode(ctx, random);
  if (random.next() < s.modeBchance) line.bMode = randomBMode(ctx, random);
  mutateValue(ctx, random, line.aValue, s.dataAchance, s.dataAincdec,
              s.dataAsmall, state.length);
  mutateValue(ctx, random, line.bValue, s.dataBchance, s.dataBincdec,
              s.dataBsmall, state.length);
}

void outputLine(const ProgramContext& ctx, RandomSource& random,
                const RedcodeLine& line, MutationState& state,
                std::string& child) {
  const Settings& s = ctx.settings;
  // The draw comes before the length test, so a full child still consumes it and later draws keep
  // their place.
  if (random.next() > s.deletechance && state.length < s.maxlen) {
    ++state.length;
    appendLine(child, line);
  } else {
    state.newSpecies = true;
  }
  if (random.next() < s.insertchance && state.length < s.maxlen) {
    state.newSpecies = true;
    ++state.length;
    if (random.next() < s.duplinechance) {
      appendLine(child, line);
    } else {
      // length already includes the inserted line: the first insertion after one kept line passes
      // 2.
      appendLine(child, randomRedcodeLine(ctx, random, state.length));
    }
  }
}

int mutateStart(const ProgramContext& ctx, RandomSource& random, int start,
                MutationState& state) {
  const Settings& s = ctx.settings;
  const int inherited = start;
  if (random.next() < s.endchance) {
    if (random.next() < s.endincdec) {
      start += random.next() > 0.5f ? 1 : -1;
    } else {
      start = randomStart(ctx, random, state.length);
    }
  }
  if (start < 0) start = 0;
  if (start >= state.length) start = state.length - 1;
  // The comparison follows the clamp: 0 stepped down returns to 0 and is no change, while an
  // inherited -3 becomes 0 and is one.
  if (start != inherited) state.newSpecies = true;
  return start;
}

}  // namespace quillora
