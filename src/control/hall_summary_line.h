// The hall of fame's one-line summary under the soup: drawn by the menu at
// each entry and, while a run goes on with the soup shown, brought up to date
// every few seconds between two iterations.
#pragma once

#include <cstdint>
#include <string>

#include "control/context.h"
#include "engine/run_observer.h"
#include "hall/hall_keeper.h"
#include "platform/clock.h"
#include "platform/console.h"

namespace quillora {

// "nanozoo, 250 rounds" of against ("nanozoo (163 warriors), 250 rounds"):
// the set and rounds without the count of warriors.
std::string setAndRounds(const std::string& against);

// The set and rounds of against ("nanozoo (163 warriors), 250 rounds") put
// after the best score of summary, in place of the count of warriors
// before it ("Hall (H): best 186.4 (nanozoo, 250 rounds), 12 fights, ..."),
// so that the score says what it was measured against. summary unchanged
// when it names no best score or against is empty.
std::string summaryNamingSet(const std::string& summary,
                             const std::string& against);

// The keeper's summary with its best score named.
std::string namedHallSummary(HallKeeper& keeper);

// Draws summary, padded or cut to the width of the menu line, on the row
// under the menu line, iff the console has that row.
void drawHallSummary(const Context& ctx, Console& console,
                     const std::string& summary);

// Passes every call of a run on to the keeper and, with the soup shown,
// redraws the summary line at a tick when intervalMicros have passed on the
// clock since it last did. The end of a run that never started (its start
// failed) is not passed on: it has nothing to count.
class HallRunObserver final : public RunObserver {
 public:
  HallRunObserver(const Context& ctx, Console& console, HallKeeper& keeper,
                  Clock& clock, std::int64_t intervalMicros = 5'000'000);

  void runStarted() override;
  void childBred(const BredChild& child) override { keeper_.childBred(child); }
  void tick() override;
  bool stopRequested() override { return keeper_.stopRequested(); }
  std::optional<std::string> takeMigrant() override {
    return keeper_.takeMigrant();
  }
  void runEnded() override;

 private:
  const Context& ctx_;
  Console& console_;
  HallKeeper& keeper_;
  Clock& clock_;
  const std::int64_t intervalMicros_;
  std::int64_t drawn_ = 0;
  bool started_ = false;
};

}  // namespace quillora
