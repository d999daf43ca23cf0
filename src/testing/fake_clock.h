// A clock that moves only when told, or by the time a sleep asks for.
#pragma once

#include "platform/clock.h"

namespace quillora {

class FakeClock final : public Clock {
 public:
  explicit FakeClock(double now = 36000.0) : now_(now) {}

  double secondsSinceMidnight() override { return now_; }
  void sleepMilliseconds(int ms) override {
    now_ += ms / 1000.0;
    ++sleeps_;
  }

  void advance(double seconds) { now_ += seconds; }
  void set(double now) { now_ = now; }
  int sleeps() const { return sleeps_; }

 private:
  double now_;
  int sleeps_ = 0;
};

}  // namespace quillora
