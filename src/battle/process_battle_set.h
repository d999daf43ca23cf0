// The program's battles in flight: simulator runs started through a
// BattleLauncher, waited on all at once, each ended by a time limit.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/battle_launcher.h"
#include "battle/battle_set.h"
#include "platform/clock.h"
#include "settings/settings.h"

namespace quillora {

// Seconds a battle's simulator run may take: generous beyond any real run
// of these rounds and cycles, so that only a hung simulator meets it.
double defaultBattleTimeLimit(const Settings& settings);

// The time limit of a run of each kind of battle.
struct BattleTimeLimits {
  double evolution = 0;
  double benchmark = 0;
};

// battleTimeout seconds (--battle-timeout) for every battle, or with 0 the
// default for the rounds of each kind (rounds, benchrounds).
BattleTimeLimits battleTimeLimits(const Settings& settings,
                                  double battleTimeout);

class ProcessBattleSet final : public BattleSet {
 public:
  // Runs past their time limit (each simulator run on its own) are killed
  // and give no score. clock: the deadlines' time, nullptr for the system's.
  ProcessBattleSet(const Settings& settings, BattleLauncher& launcher,
                   BattleTimeLimits limits, Clock* clock = nullptr);
  // The same limit for both kinds.
  ProcessBattleSet(const Settings& settings, BattleLauncher& launcher,
                   double timeLimitSeconds, Clock* clock = nullptr)
      : ProcessBattleSet(settings, launcher,
                         {timeLimitSeconds, timeLimitSeconds}, clock) {}
  // Over a launcher of its own.
  ProcessBattleSet(const Settings& settings,
                   std::unique_ptr<BattleLauncher> launcher,
                   BattleTimeLimits limits);
  ~ProcessBattleSet() override;

  void start(int slot, const std::string& first,
             const std::string& second) override;
  // Starts the benchmark battle of warrior against opponent in slot: one
  // run, reported with its score text. REQUIRES: no battle of slot in
  // flight.
  void startBenchmark(int slot, const std::string& warrior,
                      const std::string& opponent);
  int inFlight() const override { return static_cast<int>(flights_.size()); }
  // Also nullopt once the cancel flag is set (looked at every 50 ms).
  std::optional<FinishedBattle> waitForFinished() override;
  void abortAll() override;
  std::optional<FinishedBattle> fightAlone(int slot, const std::string& first,
                                           const std::string& second) override;
  bool removeWorkFiles() override { return launcher_.removeWorkFiles(); }
  bool readWarriorsFrom(CellStore* cells) override {
    return launcher_.readWarriorsFrom(cells);
  }

  // A flag that, once true, makes waitForFinished return nullopt soon: a
  // meter cancelled from another thread. The battles stay in flight.
  void setCancelFlag(const std::atomic<bool>* cancel) { cancel_ = cancel; }

 private:
  struct Flight {
    int slot = 0;
    BattleKind kind = BattleKind::kEvolution;
    std::string first;
    std::string second;
    std::unique_ptr<RunningBattle> run;
    std::int64_t deadline = 0;  // micros of clock_
    bool timedOut = false;
    std::optional<RunScores> firstRun;  // double-fixed: the run before
  };

  void startFlight(int slot, BattleKind kind, const std::string& first,
                   const std::string& second);
  void launch(Flight& flight, const std::string& first,
              const std::string& second);
  // Takes the ended run of flights_[index]: the battle's report, or nullopt
  // when its swapped run has been started instead.
  std::optional<FinishedBattle> settle(std::size_t index);
  // Kills and settles the runs past their deadline; returns the first
  // report.
  std::optional<FinishedBattle> endOverdue();

  const Settings& settings_;
  std::unique_ptr<BattleLauncher> ownLauncher_;
  BattleLauncher& launcher_;
  BattleTimeLimits limits_;
  Clock& clock_;
  const std::atomic<bool>* cancel_ = nullptr;
  std::vector<Flight> flights_;
};

}  // namespace quillora
