// A clock that moves only when told, or by the time a sleep asks for. The
// time of day and the monotonic time move together; the monotonic time may
// be read from any thread.
#pragma once

#include <atomic>
#include <cmath>
#include <cstdint>

#include "platform/clock.h"

namespace quillora {

class FakeClock final : public Clock {
 public:
  explicit FakeClock(double now = 36000.0) : now_(now) {}

  double secondsSinceMidnight() override { return now_; }
  std::int64_t nowMicros() override { return micros_.load(); }
  void sleepMilliseconds(int ms) override {
    advance(ms / 1000.0);
    ++sleeps_;
  }

  void advance(double seconds) {
    now_ += seconds;
    micros_ += std::llround(seconds * 1e6);
  }
  void advanceMicros(std::int64_t micros) {
    now_ += micros / 1e6;
    micros_ += micros;
  }
  // Sets the time of day only; monotonic time never goes back.
  void set(double now) { now_ = now; }
  int sleeps() const { return sleeps_; }

 private:
  double now_;
  std::atomic<std::int64_t> micros_{1'000'000'000};
  int sleeps_ = 0;
};

}  // namespace quillora
