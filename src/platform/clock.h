// Time: the time of day, for seeding the random source, the warm-up count and
// the start-up pause, and a monotonic clock for every deadline, interval and
// rate.
#pragma once

#include <cstdint>

namespace quillora {

class Clock {
 public:
  Clock() = default;
  Clock(const Clock&) = delete;
  Clock& operator=(const Clock&) = delete;
  virtual ~Clock() = default;

  // Seconds since midnight, with fractions.
  virtual double secondsSinceMidnight() = 0;
  // Microseconds since some fixed moment, never going back: only useful for
  // computing deltas of time. Safe to call from any thread.
  virtual std::int64_t nowMicros() = 0;
  // Lets time pass while the program waits on the clock (the start-up pause
  // polls it); a fake clock advances instead.
  virtual void sleepMilliseconds(int ms) = 0;
};

}  // namespace quillora
