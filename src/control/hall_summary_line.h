// The hall of fame's one-line summary under the soup: drawn by the menu at
// each entry and, while a run goes on with the soup shown, brought up to date
// every few seconds between two iterations.
#pragma once

#include <chrono>
#include <string>

#include "control/context.h"
#include "engine/run_observer.h"
#include "hall/hall_keeper.h"
#include "platform/console.h"

namespace quillora {

// Draws summary, padded or cut to the width of the menu line, on the row
// under the menu line, iff the console has that row.
void drawHallSummary(const Context& ctx, Console& console,
                     const std::string& summary);

// Passes every call of a run on to the keeper and, with the soup shown,
// redraws the summary line at a tick when interval has passed since it last
// did.
class HallRunObserver final : public RunObserver {
 public:
  HallRunObserver(const Context& ctx, Console& console, HallKeeper& keeper,
                  std::chrono::milliseconds interval = std::chrono::seconds(5));

  void runStarted() override;
  void childBred(const BredChild& child) override { keeper_.childBred(child); }
  void tick() override;
  bool stopRequested() override { return keeper_.stopRequested(); }
  std::optional<std::string> takeMigrant() override {
    return keeper_.takeMigrant();
  }
  void runEnded() override { keeper_.runEnded(); }

 private:
  const Context& ctx_;
  Console& console_;
  HallKeeper& keeper_;
  const std::chrono::milliseconds interval_;
  std::chrono::steady_clock::time_point drawn_;
};

}  // namespace quillora
