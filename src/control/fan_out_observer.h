// Several observers of one run as one: each is told everything, in the
// order given; the run stops when any of them asks, and a migrant comes from
// the first that has one (the others are asked again next time).
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "engine/run_observer.h"

namespace quillora {

class FanOutObserver final : public RunObserver {
 public:
  // Null entries are left out.
  explicit FanOutObserver(std::initializer_list<RunObserver*> observers);

  void runStarted() override;
  void childBred(const BredChild& child) override;
  void tick() override;
  // Every observer is asked, even after one has said yes.
  bool stopRequested() override;
  // Only while every observer allows it.
  bool mayStartFight(long fightsStarted) override;
  std::optional<std::string> takeMigrant() override;
  void runEnded() override;

 private:
  std::vector<RunObserver*> observers_;
};

}  // namespace quillora
