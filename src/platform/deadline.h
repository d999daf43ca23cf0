// A moment some time after now on a clock, for the waits that poll
// something (a screen, a file, a process) until it holds or time is up.
#pragma once

#include <chrono>
#include <cstdint>

#include "platform/clock.h"

namespace quillora {

class Deadline {
 public:
  // REQUIRES: clock outlives the deadline.
  Deadline(Clock& clock, std::chrono::microseconds after)
      : clock_(clock), end_(clock.nowMicros() + after.count()) {}

  // Returns true iff the clock reads later than the deadline.
  bool passed() const { return clock_.nowMicros() > end_; }

 private:
  Clock& clock_;
  const std::int64_t end_;
};

}  // namespace quillora
