// Evolution battles: two warrior files fought through the simulator and the
// shell, the scores read back from the score file and normalised to points
// per 100 rounds.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/shell.h"
#include "settings/program_context.h"

namespace quillora {

struct BattleScores {
  float firstScore = 0;
  float secondScore = 0;
};

// Fights first against second through ctx.battlecmd into ctx.scoreFile
// (and, double-fixed, second against first, averaging each warrior's two
// scores), then scales the scores to points per 100 rounds. The score file
// is deleted before every run, so a run that writes none is never scored
// from an earlier one. Returns the scores iff both were read; nullopt for a
// battle without a score (the shell did not start, no score file, fewer than
// three lines, no "scores " in line 1 or 2), which ends a run. A shell that
// can may call meanwhile while the (first) battle runs.
std::optional<BattleScores> runBattle(
    const ProgramContext& ctx, Shell& shell, const std::string& first,
    const std::string& second, const std::function<void()>& meanwhile = {});

}  // namespace quillora
