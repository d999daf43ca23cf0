// Mutation of a child's lines as they are copied from the winner: the field
// mutations of one line, the keep, delete, insert and duplicate decisions
// under the maxlen limit, and the final change of the start position. Each
// step draws its own random numbers in a fixed order.
#pragma once

#include <string>
#include <string_view>

#include "platform/random_source.h"
#include "settings/program_context.h"
#include "soup/warrior_format.h"

namespace quillora {

// The bookkeeping of one child while its lines are decided.
struct MutationState {
  int length = 0;         // instruction lines written to the child so far
  int opcodeChanges = 0;  // lines whose opcode differs from the winner's
  bool newSpecies = false;
};

// Mutates line in place: instruction, modifier, A-mode, B-mode, A-value,
// B-value, each with its own draws in this order. Counts a change when the
// opcode then differs from winnerOpcode (compared in lower case), whether
// crossover or mutation made it. Small random values use state.length.
void mutateLine(const ProgramContext& ctx, RandomSource& random,
                RedcodeLine& line, std::string_view winnerOpcode,
                MutationState& state);

// Keeps line (r > deletechance while there is room) and may insert after it
// a duplicate of it (kept or not) or a random line, appending what is written
// to child as lines. A dropped or inserted line sets state.newSpecies.
void outputLine(const ProgramContext& ctx, RandomSource& random,
                const RedcodeLine& line, MutationState& state,
                std::string& child);

// Returns the child's start position: start, possibly stepped by one or
// drawn anew, then clamped into 0 .. state.length - 1. Sets state.newSpecies
// when the result differs from start. REQUIRES: state.length >= 1.
int mutateStart(const ProgramContext& ctx, RandomSource& random, int start,
                MutationState& state);

}  // namespace quillora
