// A battle set that changes how some fights are fought and leaves the rest
// to the set inside it: a rematch of close fights, a judge on a yardstick, a
// pool's battles among the run's. What it does not change (the count in
// flight, a newborn's test battle fought once, the work files, the run's
// cells lent to the launcher) goes to the inner set as it is.
#pragma once

#include <optional>
#include <string>

#include "battle/battle_set.h"

namespace quillora {

class BattleSetOver : public BattleSet {
 public:
  int inFlight() const override { return battles_.inFlight(); }
  std::optional<FinishedBattle> fightAlone(int slot, const std::string& first,
                                           const std::string& second) override {
    return battles_.fightAlone(slot, first, second);
  }
  bool removeWorkFiles() override { return battles_.removeWorkFiles(); }
  bool readWarriorsFrom(CellStore* cells) override {
    return battles_.readWarriorsFrom(cells);
  }

 protected:
  explicit BattleSetOver(BattleSet& battles) : battles_(battles) {}

  BattleSet& battles_;
};

}  // namespace quillora
