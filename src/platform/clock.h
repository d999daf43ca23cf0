// Time of day, for seeding the random source, the warm-up count and the
// start-up pause.
#pragma once

namespace quillora {

class Clock {
 public:
  Clock() = default;
  Clock(const Clock&) = delete;
  Clock& operator=(const Clock&) = delete;
  virtual ~Clock() = default;

  // Seconds since midnight, with fractions.
  virtual double secondsSinceMidnight() = 0;
  // Lets time pass while the program waits on the clock (the start-up pause
  // polls it); a fake clock advances instead.
  virtual void sleepMilliseconds(int ms) = 0;
};

}  // namespace quillora
