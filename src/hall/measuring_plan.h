// What the hall's measuring thread does next, apart from who measures it
// (the keeper's loop): the candidate waiting, the waits until a row is due
// or a rest is over, what was measured since the last row and the run's
// best. The run's thread offers its children; the measuring thread takes
// them; either may stop it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/mutex.h"
#include "engine/run_observer.h"
#include "hall/soup_warrior.h"
#include "hall/warrior_meter.h"
#include "platform/clock.h"
#include "settings/program_context.h"

namespace quillora {

class MeasuringPlan {
 public:
  // clock must outlive the plan.
  explicit MeasuringPlan(Clock& clock) : clock_(clock) {}
  MeasuringPlan(const MeasuringPlan&) = delete;
  MeasuringPlan& operator=(const MeasuringPlan&) = delete;

  // A new run: nothing waits, nothing measured in it, not stopped.
  void restart() EXCLUDES(mutex_);
  // The run's thread: the child bred as the run's child.fights-th fight
  // waits to be measured, unless the one waiting comes of a longer line of
  // winners (takesCandidatesPlace).
  void offer(const BredChild& child, const ProgramContext& ctx)
      EXCLUDES(mutex_);
  // Waits until a candidate waits, the clock reads until (microseconds) or
  // the plan is stopped. Returns false iff stopped; else takes the
  // candidate into candidate (nullopt: until came first).
  bool next(std::int64_t until, std::optional<SoupWarrior>& candidate)
      EXCLUDES(mutex_);
  // Waits until the clock reads until. Returns false iff stopped.
  bool rest(std::int64_t until) EXCLUDES(mutex_);
  // Ends every wait, now and later, until the next restart.
  void stop() EXCLUDES(mutex_);

  // warrior was measured: into the sample of the next row, and the run's
  // best when it met the whole set and scored more than the best so far.
  void measured(const SoupWarrior& warrior, const HallMeasurement& result)
      EXCLUDES(mutex_);
  std::optional<SoupWarrior> best() EXCLUDES(mutex_);
  // The scores measured since the last call.
  std::vector<float> takeSample() EXCLUDES(mutex_);
  // The run's fights so far, as its last child told.
  long fights() EXCLUDES(mutex_);
  // Warriors measured since the plan was made, known ones included.
  long measuredCount() EXCLUDES(mutex_);

 private:
  Clock& clock_;  // its nowMicros safe from any thread
  Mutex mutex_;
  CondVar wake_;  // a candidate appeared, or the plan was stopped
  bool stopped_ GUARDED_BY(mutex_) = false;
  std::optional<SoupWarrior> pending_ GUARDED_BY(mutex_);
  long fights_ GUARDED_BY(mutex_) = 0;
  std::vector<float> sample_ GUARDED_BY(mutex_);
  std::optional<SoupWarrior> best_ GUARDED_BY(mutex_);
  float bestScore_ GUARDED_BY(mutex_) = 0;
  long measured_ GUARDED_BY(mutex_) = 0;
};

}  // namespace quillora
