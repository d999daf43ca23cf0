// A fight judged on a common yardstick: with chance kJudgeChance a fight's
// two warriors do not meet each other but each meets the same member of
// the hall's set (drawn at random), one after the other in the fight's
// slot, and the fight reports each warrior's score against that member.
// The one that did better against it wins. A paired comparison: which
// member it is matters to both alike, so the fight measures breadth rather
// than luck of the draw, and a warrior that only beats its neighbours
// gains nothing by it. A battle set over another one, so that the run loop
// still sees one battle per fight.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "battle/battle_set_over.h"
#include "platform/random_source.h"

namespace quillora {

inline constexpr float kJudgeChance = 0.25f;

class YardstickJudge final : public BattleSetOver {
 public:
  // members: the set's warriors' paths; none judges no fight.
  YardstickJudge(BattleSet& battles, RandomSource& random,
                 std::vector<std::string> members)
      : BattleSetOver(battles), random_(random), members_(std::move(members)) {}

  // Draws whether the fight is judged (one draw, none without members)
  // and, if it is, its member (a second draw).
  void start(int slot, const std::string& first,
             const std::string& second) override;
  // A judged fight is reported once, after its second battle, with the
  // two warriors' scores against the member; a battle without a score
  // ends its fight at once.
  std::optional<FinishedBattle> waitForFinished() override;
  void abortAll() override;

 private:
  struct Judged {
    std::string second;
    std::string member;
    std::optional<float> firstScore;  // once its battle has finished
  };

  RandomSource& random_;
  const std::vector<std::string> members_;
  std::map<int, Judged> judged_;  // by slot
};

}  // namespace quillora
