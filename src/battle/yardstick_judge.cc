#include "battle/yardstick_judge.h"

#include <algorithm>

namespace quillora {

void YardstickJudge::start(int slot, const std::string& first,
                           const std::string& second) {
  if (members_.empty() || random_.next() >= kJudgeChance) {
    battles_.start(slot, first, second);
    return;
  }
  const auto index =
      std::min(static_cast<std::size_t>(random_.next() *
                                        static_cast<double>(members_.size())),
               members_.size() - 1);
  judged_[slot] = Judged{second, members_[index], std::nullopt};
  battles_.start(slot, first, members_[index]);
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
    if (!fight.firstScore) {
      fight.firstScore = done->scores->firstScore;
      battles_.start(done->slot, fight.second, fight.member);
      continue;
    }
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
