#include "control/hall_summary_line.h"

namespace quillora {
namespace {

constexpr std::size_t kSummaryWidth = 78;

}  // namespace

void drawHallSummary(const Context& ctx, Console& console,
                     const std::string& summary) {
  if (console.rowCount() <= ctx.statusRow) return;
  std::string line = summary.substr(0, kSummaryWidth);
  line.resize(kSummaryWidth, ' ');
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
