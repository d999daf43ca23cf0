// One battle fought to its end: two warrior files through the simulator and
// the shell, the scores read back from the score file and normalised to
// points per 100 rounds. The run loop keeps its battles in a BattleSet
// instead; this is for the one-off battles of a tested new warrior.
#pragma once

#include <optional>
#include <string>

#include "battle/battle_set.h"
#include "platform/shell.h"
#include "settings/program_context.h"

namespace quillora {

// Fights first against second through ctx.battlecmd into scoreFile (and,
// double-fixed, second against first, averaging each warrior's two scores),
// then scales the scores to points per 100 rounds. The score file is deleted
// before every run, so a run that writes none is never scored from an
// earlier one. Returns the battle with its scores iff both were read, else
// with its failure (the shell did not start, no score file, fewer than three
// lines, no "scores " in line 1 or 2, a run past the time limit); nullopt iff
// an interrupt came while it ran, which kills it.
std::optional<FinishedBattle> runBattle(const ProgramContext& ctx, Shell& shell,
                                        const std::string& first,
                                        const std::string& second,
                                        const std::string& scoreFile);

}  // namespace quillora
