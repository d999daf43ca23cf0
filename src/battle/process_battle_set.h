// The program's battles in flight: simulator runs started through a
// BattleLauncher, waited on all at once, each ended by a time limit.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/battle_launcher.h"
#include "battle/battle_set.h"
#include "settings/settings.h"

namespace quillora {

// Seconds a battle's simulator run may take: generous beyond any real run
// of these rounds and cycles, so that only a hung simulator meets it.
double defaultBattleTimeLimit(const Settings& settings);

class ProcessBattleSet final : public BattleSet {
 public:
  // Runs past timeLimitSeconds (each simulator run on its own) are killed
  // and give no score.
  ProcessBattleSet(const Settings& settings, BattleLauncher& launcher,
                   double timeLimitSeconds);
  // The same, over a launcher of its own.
  ProcessBattleSet(const Settings& settings,
                   std::unique_ptr<BattleLauncher> launcher,
                   double timeLimitSeconds);
  ~ProcessBattleSet() override;

  void start(int slot, const std::string& first,
             const std::string& second) override;
  int inFlight() const override { return static_cast<int>(flights_.size()); }
  std::optional<FinishedBattle> waitForFinished() override;
  void abortAll() override;

 private:
  using Clock = std::chrono::steady_clock;

  struct Flight {
    int slot = 0;
    std::string first;
    std::string second;
    std::unique_ptr<RunningBattle> run;
    Clock::time_point deadline;
    bool timedOut = false;
    std::optional<RunScores> firstRun;  // double-fixed: the run before
  };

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
  Clock::duration timeLimit_;
  std::vector<Flight> flights_;
};

}  // namespace quillora
