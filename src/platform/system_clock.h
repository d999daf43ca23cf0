// The system's clock: local time of day, monotonic time and real sleeps.
#pragma once

#include "platform/clock.h"

namespace quillora {

class SystemClock final : public Clock {
 public:
  // Local time, 0 <= t < 86400 (86401 in a leap second).
  double secondsSinceMidnight() override;
  // CLOCK_MONOTONIC.
  std::int64_t nowMicros() override;
  // Returns early when a signal (an interrupt) arrives.
  void sleepMilliseconds(int ms) override;
};

}  // namespace quillora
