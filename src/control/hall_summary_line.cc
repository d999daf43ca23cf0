#include "control/hall_summary_line.h"

#include <algorithm>

namespace quillora {
namespace {

// From column 2 on a screen of 80 columns, and as wide as a wider one.
constexpr int kSummaryWidth = 78;

}  // namespace

void drawHallSummary(const Context& ctx, Console& console,
                     const std::string& summary) {
  if (console.rowCount() <= ctx.statusRow) return;
  const auto width = static_cast<std::size_t>(
      std::max(kSummaryWidth, console.columnCount() - 2));
  std::string line = summary.substr(0, width);
  line.resize(width, ' ');
  console.setColour(static_cast<int>(ctx.settings.textcolor));
  console.moveTo(ctx.statusRow + 1, 2);
  console.print(line);
}

HallRunObserver::HallRunObserver(const Context& ctx, Console& console,
                                 HallKeeper& keeper,
                                 std::chrono::milliseconds interval)
    : ctx_(ctx), console_(console), keeper_(keeper), interval_(interval) {}

void HallRunObserver::runStarted() {
  keeper_.runStarted();
  drawn_ = std::chrono::steady_clock::now();
}

void HallRunObserver::tick() {
  const auto now = std::chrono::steady_clock::now();
  if (ctx_.settings.displaysoup != 0 && now - drawn_ >= interval_) {
    drawn_ = now;
    // The run moves the cursor where it prints next before it does.
    drawHallSummary(ctx_, console_, keeper_.summary());
  }
}

}  // namespace quillora
