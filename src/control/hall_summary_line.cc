/*
 * Words the hall's summary so that its best score says what it was measured against, and draws it
 * on the row under the status row. The observer sits between a run and the keeper: it hands the
 * run's calls on and redraws the line from tick(). runStarted() has to come first, as it sets the
 * time the first interval counts from and lets runEnded() through.
 */
#include "control/hall_summary_line.h"

#include <algorithm>
#include <vector>

namespace quillora {
namespace {

// From column 2 on a screen of 80 columns, and as wide as a wider one.
constexpr int kSummaryWidth = 78;

}  // namespace

std::string setAndRounds(const std::string& against) {
  std::string named = against;
  const std::size_t open = named.find(" (");
  // Without " (" this search starts at npos and finds nothing either, so the text is returned
  // whole.
  const std::size_t close = named.find(')', open);
  if (open != std::string::npos && close != std::string::npos) {
    named.erase(open, close + 1 - open);
  }
  return named;
}

std::string summaryNamingSet(const std::string& summary,
                             const std::string& against) {
  const std::size_t best = summary.find("best ");
  if (best == std::string::npos || against.empty()) return summary;
  const std::string named = setAndRounds(against);
  // When no comma follows the score, the end of the text stands in for it, and the last substr()
  // below gives an empty string.
  const std::size_t end = std::min(summary.find(',', best), summary.size());
  // The count of warriors (the H view has it) makes room for the naming on
  // a line of 80 columns.
  const std::size_t colon = summary.rfind(": ", best);
  // In "Hall (H): 20 warriors, best 186.4, 12 fights" best is 23 and the colon 8, so the text is
  // kept up to 10 and goes on from 23, which drops "20 warriors, ".
  const std::size_t from =
      colon == std::string::npos || colon > best ? best : colon + 2;
  return summary.substr(0, from) + summary.substr(best, end - best) + " (" +
         named + ")" + summary.substr(end);
}

// Takes the first entry's set and rounds, which relies on the store listing its best warrior
// first.
std::string namedHallSummary(HallKeeper& keeper) {
  const std::string summary = keeper.summary();
  const std::vector<HallEntry> entries = keeper.store().entries();
  if (entries.empty()) return summary;
  return summaryNamingSet(summary, entries.front().against);
}

void drawHallSummary(const Context& ctx, Console& console,
                     const std::string& summary) {
  if (console.rowCount() <= ctx.statusRow) return;
  // 80 columns give a width of 78 and 120 give 118.
  const auto width = static_cast<std::size_t>(
      std::max(kSummaryWidth, console.columnCount() - 2));
  std::string line = summary.substr(0, width);
  // The blanks wipe out what a longer summary left on the row.
  line.resize(width, ' ');
  console.setColour(static_cast<int>(ctx.settings.textcolor));
  console.moveTo(ctx.statusRow + 1, 2);
  console.print(line);
}

HallRunObserver::HallRunObserver(const Context& ctx, Console& console,
                                 HallKeeper& keeper, Clock& clock,
                                 std::int64_t intervalMicros)
    : ctx_(ctx),
      console_(console),
      keeper_(keeper),
      clock_(clock),
      intervalMicros_(intervalMicros) {}

void HallRunObserver::runStarted() {
  keeper_.runStarted();
  started_ = true;
  // Counts as a drawing, so the first redraw comes a full interval after the start.
  drawn_ = clock_.nowMicros();
}

void HallRunObserver::tick() {
  const std::int64_t now = clock_.nowMicros();
  if (ctx_.settings.displaysoup != 0 && now - drawn_ >= intervalMicros_) {
    // Set to now and not moved on by one interval, so a late tick causes one redraw and not
    // several to catch up.
    drawn_ = now;
    // The run moves the cursor where it prints next before it does.
    drawHallSummary(ctx_, console_, namedHallSummary(keeper_));
  }
}

void HallRunObserver::runEnded() {
  if (!started_) return;
  // Cleared first, so a second call passes nothing on.
  started_ = false;
  keeper_.runEnded();
}

}  // namespace quillora
