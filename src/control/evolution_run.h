// The evolution run: the program's main loop, which picks a random cell and
// a neighbour, fills empty ones with new warriors, lets the two fight and
// breeds a child of the winner over the loser, until the stop file is
// deleted, Esc or ctrl-c is pressed, or a battle gives no score.
#pragma once

#include "control/context.h"
#include "control/run_observer.h"
#include "platform/console.h"
#include "platform/random_source.h"
#include "platform/shell.h"

namespace quillora {

inline constexpr const char* kStopFileLine =
    "Delete this file to stop Quillora";

enum class RunEnd {
  // The stop file was gone at the start of an iteration; the score file has
  // been deleted where that was possible.
  kStopFileGone,
  // Esc, an interrupt, or a battle without a score ended the run; the stop
  // file and the score file have been deleted.
  kHalted,
  // A halt could not delete the stop file or the score file: the program
  // must quit at once.
  kCleanUpFailed,
};

// Runs one evolution run to its end. Reports every fight on the console: on
// the status line with the soup shown (and redraws the loser's cell), else
// one line per fight. Throws FileError when the stop file cannot be created
// and lets the error stops of the steps it calls pass.
// How a run is carried out beyond the settings: from the command line.
struct RunOptions {
  int jobs = 1;                     // battles in flight at once
  RunObserver* observer = nullptr;  // told of every child, asked to stop
};

RunEnd evolutionRun(Context& ctx, Console& console, Shell& shell,
                    RandomSource& random, const RunOptions& options = {});

}  // namespace quillora
