/*
 * Runs a judged fight as two battles in one slot of the wrapped set. start swaps the member in for
 * second and notes the fight in judged_; waitForFinished holds back the first result, starts the
 * second battle and merges both scores.
 */
#include "battle/yardstick_judge.h"

#include "battle/occasional_opponent.h"

namespace quillora {

void YardstickJudge::start(int slot, const std::string& first,
                           const std::string& second) {
  // No member is a cell of the soup: the draw keeps second iff the fight
  // is not judged.
  const std::string member =
      occasionalOpponent(random_, kJudgeChance, members_, second);
  if (member == second) {
    battles_.start(slot, first, second);
    return;
  }
  judged_[slot] = Judged{second, member, std::nullopt};
  battles_.start(slot, first, member);
}

std::optional<FinishedBattle> YardstickJudge::waitForFinished() {
  for (;;) {
    std::optional<FinishedBattle> done = battles_.waitForFinished();
    if (!done) return done;
    const auto found = judged_.find(done->slot);
    if (found == judged_.end()) return done;
    Judged& fight = found->second;
    if (!done->scores) {
      judged_.erase(found);
      return done;
    }
    // An unset firstScore marks the first battle; while the loop waits again, another slot's fight
    // may be returned.
    if (!fight.firstScore) {
      fight.firstScore = done->scores->firstScore;
      battles_.start(done->slot, fight.second, fight.member);
      continue;
    }
    // The second warrior fought in first place, so its score must move over before firstScore is
    // overwritten.
    done->scores->secondScore = done->scores->firstScore;
    done->scores->firstScore = *fight.firstScore;
    judged_.erase(found);
    return done;
  }
}

void YardstickJudge::abortAll() {
  judged_.clear();
  battles_.abortAll();
}

}  // namespace quillora
