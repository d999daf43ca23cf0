/*
 * Lays rematches over another battle set. start() notes the two warriors by slot, and
 * waitForFinished() adds up each result and starts the pair again in the same slot while the fight
 * needs it, returning only when a fight is decided, has failed or an interrupt came.
 */
#include "battle/close_fight_rematch.h"

#include <algorithm>
#include <cmath>

namespace quillora {

bool isCloseFight(float firstScore, float secondScore, float rounds) {
  // Both formulas below need positive rounds; the margin divides by them.
  if (rounds <= 0) return false;
  // Per 100 rounds a decided round gives 3 points, a tie 1 to each side, so
  // the scores add up to 300 less the ties.
  const double decided =
      std::max(0.0, static_cast<double>(firstScore) + secondScore - 200) *
      rounds / 100;
  const double margin = 3 * std::sqrt(decided) * 100 / rounds;
  // For 160 to 140 over 100 rounds, 100 are decided and the margin is 30, so 20 apart is close.
  return std::fabs(firstScore - secondScore) < margin;
}

void CloseFightRematch::start(int slot, const std::string& first,
                              const std::string& second) {
  fights_[slot] = Fight{first, second};
  battles_.start(slot, first, second);
}

std::optional<FinishedBattle> CloseFightRematch::waitForFinished() {
  for (;;) {
    std::optional<FinishedBattle> done = battles_.waitForFinished();
    // The fights stay noted, so a later wait can go on with them.
    if (!done) return done;
    const auto found = fights_.find(done->slot);
    if (found == fights_.end() || !done->scores) {
      if (found != fights_.end()) fights_.erase(found);
      return done;
    }
    Fight& fight = found->second;
    ++fight.battles;
    fight.firstSum += done->scores->firstScore;
    fight.secondSum += done->scores->secondScore;
    const bool close = isCloseFight(done->scores->firstScore,
                                    done->scores->secondScore, rounds_);
    // Only the first battle can settle a fight alone; a clear rematch is just one part of the
    // mean.
    if (fight.battles == 1 && !close) {
      fights_.erase(found);
      return done;
    }
    // Counts 1 to 3 start another battle; at 4 the mean is due.
    if (fight.battles <= kCloseRematches) {
      battles_.start(done->slot, fight.first, fight.second);
      continue;
    }
    done->scores->firstScore =
        static_cast<float>(fight.firstSum / fight.battles);
    done->scores->secondScore =
        static_cast<float>(fight.secondSum / fight.battles);
    fights_.erase(found);
    return done;
  }
}

void CloseFightRematch::abortAll() {
  fights_.clear();
  battles_.abortAll();
}

}  // namespace quillora
