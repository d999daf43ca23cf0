// A battle set for tests of the run loop: it records every battle started
// and finishes the battles in flight in the order a test chooses, with the
// scores the test gives, without any simulator.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_set.h"

namespace quillora {

class FakeBattleSet final : public BattleSet {
 public:
  struct Battle {
    int slot = 0;
    std::string first;
    std::string second;
    int number = 0;  // 1 for the first battle started
    // With the warriors read through the run's cells: their texts as the
    // battle started ("" for no file to read).
    std::string firstText;
    std::string secondText;
  };
  // Picks the battle in flight that finishes next (an index into the
  // battles given), or -1 for an interrupt instead.
  using Chooser = std::function<int(const std::vector<Battle>&)>;
  // The scores of a finishing battle; nullopt for a battle without a score.
  using Scorer = std::function<std::optional<BattleScores>(const Battle&)>;
  // Told of every battle as it starts, with the battles already in flight.
  using StartHook =
      std::function<void(const Battle&, const std::vector<Battle>&)>;

  // Without a chooser the battle started first finishes first; without a
  // scorer every battle scores 112 to 80.
  void setChooser(Chooser chooser) { chooser_ = std::move(chooser); }
  void setScorer(Scorer scorer) { scorer_ = std::move(scorer); }
  void setStartHook(StartHook hook) { startHook_ = std::move(hook); }
  // Takes the warriors from the cells a run lends, as the built-in
  // simulator does, instead of asking for their files.
  void setReadsWarriors(bool reads) { readsWarriors_ = reads; }

  void start(int slot, const std::string& first,
             const std::string& second) override {
    Battle battle{slot, first, second, ++started_, {}, {}};
    if (cells_ != nullptr) {
      cells_->current(first, battle.firstText);
      cells_->current(second, battle.secondText);
    }
    if (startHook_) startHook_(battle, flights_);
    flights_.push_back(battle);
    if (inFlight() > mostInFlight_) mostInFlight_ = inFlight();
  }
  int inFlight() const override { return static_cast<int>(flights_.size()); }

  std::optional<FinishedBattle> waitForFinished() override {
    inFlightAtWaits_ += inFlight();
    ++waits_;
    const int chosen = chooser_ ? chooser_(flights_) : 0;
    if (chosen < 0) return std::nullopt;
    const Battle battle = flights_[static_cast<std::size_t>(chosen)];
    flights_.erase(flights_.begin() + chosen);
    ++finished_;
    FinishedBattle done;
    done.slot = battle.slot;
    done.scores = scorer_ ? scorer_(battle) : BattleScores{112, 80};
    if (!done.scores) {
      done.failure.commandLine = "fake " + battle.first + " " + battle.second;
      done.failure.output = "no scores here\n";
    }
    return done;
  }

  void abortAll() override {
    aborted_ += inFlight();
    flights_.clear();
  }

  // Fought at once, scored as a finishing battle is.
  std::optional<FinishedBattle> fightAlone(int slot, const std::string& first,
                                           const std::string& second) override {
    const Battle battle{slot, first, second, ++started_, {}, {}};
    FinishedBattle done;
    done.slot = slot;
    done.scores = scorer_ ? scorer_(battle) : BattleScores{112, 80};
    return done;
  }
  bool removeWorkFiles() override { return true; }
  bool readWarriorsFrom(CellStore* cells) override {
    cells_ = readsWarriors_ ? cells : nullptr;
    return readsWarriors_;
  }

  int started() const { return started_; }
  int finished() const { return finished_; }
  int aborted() const { return aborted_; }
  int mostInFlight() const { return mostInFlight_; }
  // How many were in flight when a finish was waited for, on average.
  double meanInFlight() const {
    return waits_ == 0 ? 0 : static_cast<double>(inFlightAtWaits_) / waits_;
  }

 private:
  Chooser chooser_;
  Scorer scorer_;
  StartHook startHook_;
  bool readsWarriors_ = false;
  CellStore* cells_ = nullptr;
  std::vector<Battle> flights_;
  int started_ = 0;
  int finished_ = 0;
  int aborted_ = 0;
  int mostInFlight_ = 0;
  long long inFlightAtWaits_ = 0;
  int waits_ = 0;
};

}  // namespace quillora
