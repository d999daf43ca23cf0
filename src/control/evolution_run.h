// The evolution run: the program's main loop, which picks a random cell and
// a neighbour, fills empty ones with new warriors, lets the two fight and
// breeds a child of the winner over the loser, until the stop file is
// deleted, Esc or ctrl-c is pressed, or a battle gives no score. Up to
// RunOptions::jobs battles are in flight at once, in the battle set it is
// handed; each iteration in flight holds its cells (run_plan.h), so that
// every iteration ends as it would have if they had run one after another
// in the order they finish.
#pragma once

#include <optional>

#include "battle/battle_set.h"
#include "control/command_line.h"
#include "control/context.h"
#include "engine/breeding_variants.h"
#include "engine/run_observer.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/random_source.h"
#include "platform/shell.h"

namespace quillora {

enum class RunEnd {
  // The stop file was gone at the start of an iteration (the battles in
  // flight were then fought to their end), or the observer asked the run
  // to end so; the stop file and the score files have been deleted where
  // that was possible.
  kStopFileGone,
  // Esc, an interrupt (ctrl-c, SIGTERM, SIGHUP), or a battle without a score
  // (a new warrior's test battle included) ended the run; the battles in
  // flight were killed, and the stop file and the score files have been
  // deleted.
  kHalted,
  // A halt could not delete the stop file or the score file: the program
  // must quit at once.
  kCleanUpFailed,
};

struct RunOutcome {
  RunEnd end = RunEnd::kHalted;
  // Set iff a battle without a score ended the run: its command line and
  // what the simulator printed.
  std::optional<BattleFailure> failure;
};

// How a run is carried out beyond the settings: from the command line.
struct RunOptions {
  int jobs = 1;  // battles in flight at once
  // Without the soup shown: no report line per fight (--quiet).
  bool quiet = false;
  RunObserver* observer = nullptr;  // told of every child, asked to stop
  // The breeding variants turned on; none by default.
  BreedingVariants variants;
  // The set the hall measures against (--hall-bench, "" for the broad set),
  // which --yardstick-opponents draws from.
  std::string hallBench;
  // The hall's folder ("" for no hall), whose warriors hall-crossover
  // crosses.
  std::string hallDir;
  // The clock that times the report's batches; nullptr: the system's.
  Clock* clock = nullptr;
};

// What the command line asks of a run.
RunOptions runOptionsFor(const CommandLineOptions& options);

// Runs one evolution run to its end, its battles in battles, which it
// leaves with none in flight. Reports every fight on the console: on
// the status line with the soup shown (and redraws the loser's cell), else
// one line per fight, each printed whole when its iteration ends. Throws
// FileError when the stop file cannot be created and lets the error stops
// of the steps it calls (and std::bad_alloc) pass, after killing the
// battles in flight and removing the stop file, the score files and the
// working files, as a halt does. Working files left by an earlier run are
// removed when it starts.
// shell: for the test battles of new warriors.
RunOutcome evolutionRun(Context& ctx, Console& console, RandomSource& random,
                        BattleSet& battles, const RunOptions& options = {});

}  // namespace quillora
