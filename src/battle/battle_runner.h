// Evolution battles: two warrior files fought through the simulator and the
// shell, the scores read back from the score file and normalised to points
// per 100 rounds.
#pragma once

#include <string>

#include "control/context.h"
#include "platform/shell.h"

namespace quillora {

struct BattleScores {
  float firstScore = 0;
  float secondScore = 0;
};

// Fights first against second (and, double-fixed, second against first).
// Sets ctx.stopFlag: false when both scores were read, true otherwise; the
// scores are meaningful only when it is false.
BattleScores runBattle(Context& ctx, Shell& shell, const std::string& first,
                       const std::string& second);

}  // namespace quillora
