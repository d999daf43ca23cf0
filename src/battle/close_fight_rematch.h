// More rounds only where a fight is close: a battle whose outcome lies
// within chance (isCloseFight) is fought kCloseRematches more times in the
// same slot, and the fight is decided by the mean of all its battles'
// scores. A battle set over another one, so that the run loop still sees one
// battle per fight; a fight of clear outcome, or one of ties only, costs
// nothing more.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "battle/battle_set_over.h"

namespace quillora {

inline constexpr int kCloseRematches = 3;

// True iff the two scores (points per 100 rounds of a battle of rounds
// rounds) differ by less than one standard deviation of the difference
// between two equal warriors: with d rounds of the battle won by either
// side (the rest tied), that is 3 sqrt(d) points, 100 / rounds of them per
// 100 rounds. A battle of ties only is never close.
bool isCloseFight(float firstScore, float secondScore, float rounds);

class CloseFightRematch final : public BattleSetOver {
 public:
  // rounds: the rounds of one battle.
  CloseFightRematch(BattleSet& battles, float rounds)
      : BattleSetOver(battles), rounds_(rounds) {}

  void start(int slot, const std::string& first,
             const std::string& second) override;
  // A fight's battles are reported once, with the mean of their scores; a
  // battle without a score ends its fight at once.
  std::optional<FinishedBattle> waitForFinished() override;
  void abortAll() override;

 private:
  struct Fight {
    std::string first;
    std::string second;
    int battles = 0;  // finished so far
    double firstSum = 0;
    double secondSum = 0;
  };

  float rounds_;
  std::map<int, Fight> fights_;  // by slot
};

}  // namespace quillora
