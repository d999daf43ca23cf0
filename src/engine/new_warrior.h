// Filling an empty cell: a random warrior (tested against the test warrior
// when testnew is on), written whole over the cell's file and drawn.
#pragma once

#include <string>

#include "control/context.h"
#include "platform/console.h"
#include "platform/random_source.h"
#include "platform/shell.h"

namespace quillora {

struct CellFile {
  int x = 0;
  int y = 0;
  std::string name;  // cellFileName
  std::string path;  // cellPath
};

struct NewWarrior {
  int length = 0;
  std::string origin;
  std::string species;
};

// Writes a new random warrior into cell. With testnew on it may leave
// ctx.stopFlag raised (a failed test battle, or an attempt abandoned because
// the stop file vanished, Esc or ctrl-c); the caller then halts the run.
NewWarrior newCellWarrior(Context& ctx, Console& console, Shell& shell,
                          RandomSource& random, const CellFile& cell);

}  // namespace quillora
