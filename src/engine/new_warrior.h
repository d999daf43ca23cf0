// Filling an empty cell: a random warrior (tested against the test warrior
// when testnew is on), written whole over the cell's file.
#pragma once

#include <string>

#include "engine/random_warrior.h"
#include "platform/console.h"
#include "platform/random_source.h"
#include "platform/shell.h"
#include "settings/program_context.h"

namespace quillora {

// Writes a new random warrior into cell. With testnew on it may return with
// stopsRun set (a failed test battle, or an attempt abandoned because the
// stop file vanished, Esc or ctrl-c); the caller then halts the run.
NewWarrior newCellWarrior(const ProgramContext& ctx, Console& console,
                          Shell& shell, RandomSource& random,
                          const CellFile& cell);

// Writes random warriors into cell until one scores at least mintestscore
// against the test warrior, the cell's file fighting first. Makes at least
// one attempt. Gives up with stopsRun set when a battle cannot be
// scored, or, after a failed attempt, when the stop file is gone, Esc is read
// or an interrupt is pending; the cell then holds the last warrior, whole.
NewWarrior makeTestedWarrior(const ProgramContext& ctx, Console& console,
                             Shell& shell, RandomSource& random,
                             const CellFile& cell);

}  // namespace quillora
