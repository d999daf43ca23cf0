// The battles of a run in flight: one object owns them, is asked to start
// one in a free slot and reports each one that finished, so that the run
// loop never waits on a single battle. ProcessBattleSet is the program's;
// tests drive the loop with one that finishes battles in the order they
// choose.
#pragma once

#include <optional>
#include <string>

#include "battle/battle_scores.h"
#include "soup/cell_store.h"

namespace quillora {

// Why a battle gave no score, for the message that ends its run.
struct BattleFailure {
  // The simulator run that gave no score.
  std::string commandLine;
  // What it printed: its score text, then its error output, together at
  // most kFailureOutputLimit bytes.
  std::string output;
  // True iff it was killed for running past the time limit.
  bool timedOut = false;
};

inline constexpr std::size_t kFailureOutputLimit = 4096;

struct FinishedBattle {
  int slot = 0;
  // An evolution battle's scores; nullopt: a battle without a score, told
  // by failure.
  std::optional<BattleScores> scores;
  // A benchmark battle's score text (the simulator's lines), for the
  // benchmark's report to read; nullopt: a battle without one, told by
  // failure.
  std::optional<std::string> benchmarkOutput;
  BattleFailure failure;
};

class BattleSet {
 public:
  BattleSet() = default;
  BattleSet(const BattleSet&) = delete;
  BattleSet& operator=(const BattleSet&) = delete;
  virtual ~BattleSet() = default;

  // Starts the battle of first against second (double-fixed, then second
  // against first) in slot. REQUIRES: no battle of slot in flight.
  virtual void start(int slot, const std::string& first,
                     const std::string& second) = 0;
  // The number of battles started and not yet reported or abandoned.
  virtual int inFlight() const = 0;
  // Waits until a battle has finished and reports it; battles that have
  // finished already come first. nullopt when an interrupt (ctrl-c, SIGTERM,
  // SIGHUP) is pending instead: the battles stay in flight.
  // REQUIRES: inFlight() > 0.
  virtual std::optional<FinishedBattle> waitForFinished() = 0;
  // Kills every battle in flight with all its processes and forgets them.
  virtual void abortAll() = 0;
  // Fights first against second in slot to its end, as a battle started
  // there would be, while the battles in flight stay so: a newborn's test
  // battle. nullopt iff an interrupt came meanwhile, which ends it.
  // REQUIRES: no battle of slot in flight.
  virtual std::optional<FinishedBattle> fightAlone(
      int slot, const std::string& first, const std::string& second) = 0;
  // Removes the work files of its battles (score files and the like).
  // Returns true iff none stays behind.
  virtual bool removeWorkFiles() = 0;
  // Has the warriors of the battles started from now on read through cells
  // (a run's store of its soup files; nullptr: the files again), which then
  // lands a file only for a simulator process that reads it. Returns true
  // iff the set does so; one that reads only files returns false, and the
  // run lets each battle's files land before it starts.
  virtual bool readWarriorsFrom(CellStore* /*cells*/) { return false; }
};

}  // namespace quillora
