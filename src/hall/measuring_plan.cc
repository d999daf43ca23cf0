/*
 * Hands bred children from the run's thread to the measuring thread through a single slot, so slow
 * measuring never makes a queue grow. offer fills or replaces the slot, next empties it, and
 * measured files the score that comes back. One mutex guards all the changing state and one
 * condition variable ends the waits, each wait checking its condition again after waking.
 */
#include "hall/measuring_plan.h"

#include <chrono>
#include <utility>

#include "hall/hall_plan.h"
#include "soup/cell_naming.h"

namespace quillora {

void MeasuringPlan::restart() {
  const MutexLock lock(mutex_);
  stopped_ = false;
  pending_.reset();
  fights_ = 0;
  sample_.clear();
  best_.reset();
  bestScore_ = 0;
}

void MeasuringPlan::offer(const BredChild& child, const ProgramContext& ctx) {
  const MutexLock lock(mutex_);
  // Set before the child may be passed over, so the count goes on whichever child waits.
  fights_ = child.fights;
  if (!takesCandidatesPlace(
          pending_ ? std::optional<float>(pending_->generation) : std::nullopt,
          child.generation)) {
    return;
  }
  // The thread waits only for a candidate to appear; a replaced one needs
  // no wake-up, which spares the run a system call per fight.
  const bool appears = !pending_;
  pending_ = SoupWarrior{child.path,
                         child.text,
                         cellStem(ctx, cellFileName(ctx, child.x, child.y)),
                         child.generation,
                         child.origin,
                         child.fights};
  if (appears) wake_.notifyAll();
}

bool MeasuringPlan::next(std::int64_t until,
                         std::optional<SoupWarrior>& candidate) {
  const MutexLock lock(mutex_);
  for (std::int64_t now;
       !stopped_ && !pending_ && (now = clock_.nowMicros()) < until;) {
    wake_.waitFor(mutex_, std::chrono::microseconds(until - now));
  }
  // A stop wins over a waiting candidate, which stays in the slot until restart drops it.
  if (stopped_) return false;
  candidate = std::move(pending_);
  // Moving from an optional leaves it holding a moved-from value; without the reset the next call
  // would take that for a candidate.
  pending_.reset();
  return true;
}

bool MeasuringPlan::rest(std::int64_t until) {
  const MutexLock lock(mutex_);
  // An offered child wakes this wait too, so the loop waits again for what is left of the time.
  for (std::int64_t now; !stopped_ && (now = clock_.nowMicros()) < until;) {
    wake_.waitFor(mutex_, std::chrono::microseconds(until - now));
  }
  return !stopped_;
}

void MeasuringPlan::stop() {
  const MutexLock lock(mutex_);
  stopped_ = true;
  wake_.notifyAll();
}

void MeasuringPlan::measured(const SoupWarrior& warrior,
                             const HallMeasurement& result) {
  const MutexLock lock(mutex_);
  ++measured_;
  sample_.push_back(result.score);
  // The check of best_ lets the first whole measurement in even at a score of 0, which is not
  // above the starting bestScore_.
  if (result.whole && (!best_ || result.score > bestScore_)) {
    best_ = warrior;
    bestScore_ = result.score;
  }
}

std::optional<SoupWarrior> MeasuringPlan::best() {
  const MutexLock lock(mutex_);
  return best_;
}

std::vector<float> MeasuringPlan::takeSample() {
  const MutexLock lock(mutex_);
  std::vector<float> sample;
  sample.swap(sample_);
  return sample;
}

long MeasuringPlan::fights() {
  const MutexLock lock(mutex_);
  return fights_;
}

long MeasuringPlan::measuredCount() {
  const MutexLock lock(mutex_);
  return measured_;
}

}  // namespace quillora
