/*
 * Turns the score text of one or two simulator runs into a battle's scores: runScoresOf reads each
 * run, then battleScoresOf averages and scales them.
 */
#include "battle/battle_scores.h"

#include <cmath>

#include "base/text_file.h"

namespace quillora {

std::optional<RunScores> runScoresOf(std::string_view scoreText, float rounds) {
  LineCursor lines(scoreText);
  std::string_view line1;
  std::string_view line2;
  std::string_view line3;
  // The third line is only required to be there; its text is not read.
  if (!lines.next(line1) || !lines.next(line2) || !lines.next(line3)) {
    return std::nullopt;
  }
  return readRunScores(line1, line2, rounds);
}

std::optional<BattleScores> battleScoresOf(const Settings& settings,
                                           RunScores run,
                                           std::optional<RunScores> swapped) {
  float firstRaw = run.first;
  float secondRaw = run.second;
  if (swapped) {
    // In the swapped run the first warrior was named second, so its score is swapped->second.
    firstRaw = (swapped->second + firstRaw) / 2;
    secondRaw = (swapped->first + secondRaw) / 2;
  }
  const float perHundredRounds = 100.0f / settings.rounds;
  const BattleScores scores{firstRaw * perHundredRounds,
                            secondRaw * perHundredRounds};
  // With rounds of 0 the factor is infinite, and a raw score of 0 times it is NaN; both stop here.
  if (!std::isfinite(scores.firstScore) || !std::isfinite(scores.secondScore)) {
    return std::nullopt;
  }
  return scores;
}

}  // namespace quillora
