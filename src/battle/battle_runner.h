// Evolution battles: two warrior files fought through the simulator and the
// shell, the scores read back from the score file and normalised to points
// per 100 rounds.
#pragma once

#include <functional>
#include <string>

#include "control/context.h"
#include "platform/shell.h"

namespace quillora {

struct BattleScores {
  float firstScore = 0;
  float secondScore = 0;
};

// Fights first against second through ctx.battlecmd into ctx.scoreFile
// (and, double-fixed, second against first, averaging each warrior's two
// scores), then scales the scores to points per 100 rounds. The score file
// is deleted before every run, so a run that writes none is never scored
// from an earlier one. Sets ctx.stopFlag: false iff both scores were read;
// a failed run (the shell did not start, no score file, fewer than three
// lines, no "scores " in line 1 or 2) raises it silently. The scores are
// meaningful only when it is false. A shell that can may call meanwhile
// while the (first) battle runs.
BattleScores runBattle(Context& ctx, Shell& shell, const std::string& first,
                       const std::string& second,
                       const std::function<void()>& meanwhile = {});

}  // namespace quillora
