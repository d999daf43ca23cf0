// --fights N: a run that ends after a given number of fights, as if its stop
// file had been deleted then, so that an unattended run has a fixed length.
#pragma once

#include "engine/run_observer.h"

namespace quillora {

class FightLimit final : public RunObserver {
 public:
  // REQUIRES: fights > 0.
  explicit FightLimit(long fights) : limit_(fights) {}

  void childBred(const BredChild& child) override { fought_ = child.fights; }
  bool stopRequested() override { return fought_ >= limit_; }

 private:
  long limit_;
  long fought_ = 0;
};

}  // namespace quillora
