// Random material for the soup: whole random warriors for empty cells, and the
// random fields, instruction lines, start positions and species tags that
// mutation and breeding reuse. Every function draws from the random source in
// a fixed order, which is part of its contract.
#pragma once

#include <string>

#include "platform/random_source.h"
#include "settings/program_context.h"
#include "soup/warrior_format.h"

namespace quillora {

// A soup cell as the engine addresses it.
struct CellFile {
  int x = 0;
  int y = 0;
  std::string name;  // cellFileName
  std::string path;  // cellPath
};

// What the soup display needs of a freshly written warrior.
struct NewWarrior {
  int length = 0;
  std::string origin;
  std::string species;
};

// The field generators; each draws one r and picks a table entry with
// INT(r * entry count). REQUIRES: the entry counts of ctx are positive.
std::string randomOpcode(const ProgramContext& ctx, RandomSource& random);
std::string randomModifier(const ProgramContext& ctx, RandomSource& random);
std::string randomAMode(const ProgramContext& ctx, RandomSource& random);
std::string randomBMode(const ProgramContext& ctx, RandomSource& random);

// A value field: with chance smallChance a small value from -(length - 1) to
// length - 1 (three draws: the test, the value, the sign; 0 is never
// negated), otherwise a value from 0 to coresize - 1 (two draws).
std::string randomValueField(const ProgramContext& ctx, RandomSource& random,
                             float smallChance, int length);

// Draws opcode, modifier, aMode, aValue, bMode, bValue in this order; length
// limits the small values.
RedcodeLine randomRedcodeLine(const ProgramContext& ctx, RandomSource& random,
                              int length);

// 0 with chance end0chance (one draw), otherwise INT(r * length) (two).
int randomStart(const ProgramContext& ctx, RandomSource& random, int length);

// A tag shaped like a cell stem, "07_13": the column number is drawn first,
// then the row number, each INT(r * 10^digits) MOD randomtagrange.
std::string makeSpeciesTag(const ProgramContext& ctx, RandomSource& random);

// Replaces the cell's file with one complete random warrior: species tag
// (when randomspecies is on), length, the lines, the start position, in this
// order of draws. Throws FileError when the file cannot be written.
NewWarrior writeRandomWarrior(const ProgramContext& ctx, RandomSource& random,
                              const CellFile& cell);

}  // namespace quillora
