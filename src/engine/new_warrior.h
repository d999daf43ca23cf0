// Filling an empty cell: a random warrior (tested against the test warrior
// when testnew is on), written whole over the cell's file.
#pragma once

#include <optional>
#include <string>

#include "battle/battle_set.h"
#include "engine/random_warrior.h"
#include "platform/console.h"
#include "platform/random_source.h"
#include "settings/program_context.h"

namespace quillora {

// How the filling of a cell ended.
struct FilledCell {
  NewWarrior warrior;
  // The run must halt: a test battle gave no score, or the run was stopped
  // between test attempts.
  bool stopsRun = false;
  // Set iff a test battle gave no score: its command and what it printed.
  std::optional<BattleFailure> failure;
};

// Writes a new random warrior into cell. With testnew on it is tested as
// makeTestedWarrior says, its test battles fought in slot of battles.
FilledCell newCellWarrior(const ProgramContext& ctx, Console& console,
                          BattleSet& battles, RandomSource& random,
                          const CellFile& cell, int slot);

// Writes random warriors into cell until one scores at least mintestscore
// against the test warrior, the cell's file fighting first, each battle
// fought alone in slot of battles (the run's, whose other battles stay in
// flight; its time limit holds). Makes at least one attempt. Stops the run when
// a battle gives no score (telling its failure) or is interrupted, or, after a
// failed attempt, when the stop file is gone, Esc is read or an interrupt
// is pending; the cell then holds the last warrior, whole.
FilledCell makeTestedWarrior(const ProgramContext& ctx, Console& console,
                             BattleSet& battles, RandomSource& random,
                             const CellFile& cell, int slot);

}  // namespace quillora
