// The line that sums up a quiet run at its end, where no report line told
// of its fights: how many, in how long, how fast.
#pragma once

#include <chrono>
#include <ostream>
#include <string>

#include "engine/run_observer.h"

namespace quillora {

// "Run ended: 1234 fights in 61 s, 20.2 fights/s".
std::string runSummaryLine(long fights, double seconds);

class RunSummary final : public RunObserver {
 public:
  explicit RunSummary(std::ostream& out) : out_(out) {}

  void runStarted() override;
  void childBred(const BredChild& child) override { fights_ = child.fights; }
  void runEnded() override;

 private:
  std::ostream& out_;
  std::chrono::steady_clock::time_point started_;
  long fights_ = 0;
};

}  // namespace quillora
