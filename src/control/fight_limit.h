// --fights N: a run that starts no battle beyond the N-th and ends once they
// are done, as if its stop file had been deleted then, so that an unattended
// run has a fixed length at any number of battles in flight.
#pragma once

#include "engine/run_observer.h"

namespace quillora {

class FightLimit final : public RunObserver {
 public:
  // REQUIRES: fights > 0.
  explicit FightLimit(long fights) : limit_(fights) {}

  bool mayStartFight(long fightsStarted) override {
    return fightsStarted < limit_;
  }

 private:
  long limit_;
};

}  // namespace quillora
