// The line that sums up a quiet run at its end, where no report line told
// of its fights: how many, in how long, how fast.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "engine/run_observer.h"
#include "platform/clock.h"

namespace quillora {

// "Run ended: 1234 fights in 61 s, 20.2 fights/s".
std::string runSummaryLine(long fights, double seconds);

// Counts a run's time on the clock from its start; a run whose start failed
// (it ends without having started) took no time and made no fight.
class RunSummary final : public RunObserver {
 public:
  RunSummary(std::ostream& out, Clock& clock) : out_(out), clock_(clock) {}

  void runStarted() override;
  void childBred(const BredChild& child) override { fights_ = child.fights; }
  void runEnded() override;

 private:
  std::ostream& out_;
  Clock& clock_;
  std::int64_t started_ = 0;
  bool running_ = false;
  long fights_ = 0;
};

}  // namespace quillora
