// A battle's scores as the run loop uses them: read from the score text of
// each simulator run and scaled to points per 100 rounds.
#pragma once

#include <optional>
#include <string_view>

#include "battle/win_record.h"
#include "settings/settings.h"

namespace quillora {

struct BattleScores {
  float firstScore = 0;
  float secondScore = 0;
};

// The raw scores of one run of rounds rounds from its score text: line 1
// for the warrior named first, line 2 for the one named second. nullopt
// unless the text holds at least three lines and both of the first two have
// a score that the rounds allow.
std::optional<RunScores> runScoresOf(std::string_view scoreText, float rounds);

// The battle's scores from its run and, double-fixed, the swapped run (each
// warrior's two scores averaged), scaled to points per 100 rounds; nullopt
// when a score is not finite (an overflow, rounds of 0).
std::optional<BattleScores> battleScoresOf(const Settings& settings,
                                           RunScores run,
                                           std::optional<RunScores> swapped);

}  // namespace quillora
