// The seam behind battles in flight: how one simulator run of a battle is
// started and watched. The shell path (ShellBattleLauncher) runs the battle
// command line through /bin/sh with the output redirected into the slot's
// score file; another launcher may hand the same run to a resident simulator
// and get the same score text back over a pipe. The battle set above it
// waits on the descriptors of every run in flight and never knows which
// path a run took.
//
// Contract for a launcher:
// - launch() is given a slot (0 to the run's jobs - 1; at most one run in
//   flight per slot), the kind of battle and the two warrior paths in fight
//   order, and returns the run at once, while it goes on; a run that cannot
//   even start is returned as already ended, without score text.
// - A run reports the descriptors that turn readable (or hang up) when it
//   may have moved on; advance() is then called and returns true once the
//   run has ended; a run without descriptors has ended.
// - kill() ends the run and every process it started, at once. The run's
//   destructor kills a run that was not finished.
// - finish() returns the score text: what the simulator wrote to its
//   standard output (for the shell path, the score file), read no further
//   than kScoreTextLimit bytes.
// - The launcher owns the work files its runs write into; removeWorkFiles()
//   removes them (the run does at its end).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "soup/cell_store.h"

namespace quillora {

// How far a score text is read: far more than the three lines of a
// simulator's scores, far less than what a broken simulator may write.
inline constexpr std::size_t kScoreTextLimit = 16 * 1024;

// Which command a battle is fought with.
enum class BattleKind {
  // The run's battle command (its rounds, cycles, -f with doublefixed):
  // first against second.
  kEvolution,
  // The benchmark's command (benchrounds, -f with benchfixed): the warrior
  // (first) against one opponent (second).
  kBenchmark,
};

// What one finished simulator run left.
struct BattleRun {
  // The simulator's standard output, at most kScoreTextLimit bytes; nullopt
  // when there is none to read (the run did not start, no score file).
  std::optional<std::string> scoreText;
  // The start of what the simulator wrote to its standard error.
  std::string errorOutput;
  // What was run, for the message about a battle without a score.
  std::string commandLine;
};

class RunningBattle {
 public:
  RunningBattle() = default;
  RunningBattle(const RunningBattle&) = delete;
  RunningBattle& operator=(const RunningBattle&) = delete;
  virtual ~RunningBattle() = default;

  virtual std::vector<int> descriptors() const = 0;
  virtual bool advance() = 0;
  virtual void kill() = 0;
  // REQUIRES: ended or killed.
  virtual BattleRun finish() = 0;
};

class BattleLauncher {
 public:
  BattleLauncher() = default;
  BattleLauncher(const BattleLauncher&) = delete;
  BattleLauncher& operator=(const BattleLauncher&) = delete;
  virtual ~BattleLauncher() = default;

  virtual std::unique_ptr<RunningBattle> launch(int slot, BattleKind kind,
                                                const std::string& first,
                                                const std::string& second) = 0;
  // Removes the work files of the runs launched so far (and of a slot 0
  // that an earlier program left). Returns true iff none stays behind.
  virtual bool removeWorkFiles() { return true; }
  // As BattleSet's: a launcher that fights in the program takes the
  // warriors' current texts from cells, and lets the files land before a
  // process of its own reads them.
  virtual bool readWarriorsFrom(CellStore* /*cells*/) { return false; }
};

}  // namespace quillora
