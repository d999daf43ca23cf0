// hall: the cost of the hall of fame to evolution. The program's own run loop
// on the default soup with the real simulator, in alternating slices of time
// with the hall kept and without it, and the fights per second of each.
#include <algorithm>
#include <limits>
#include <thread>

#include "bench.h"
#include "bench_soup.h"
#include "platform/mersenne_random.h"
#include "platform/system_shell.h"
#include "testing/null_console.h"
#include "testing/temp_dir.h"
#include "tools/hall/hall_keeper.h"

namespace quillora::bench {
namespace {

struct Shape {
  int slices = 12;  // half of them with the hall, in the order on off off on
  double sliceSeconds = 8;
};
const Shape kQuick{4, 3};
// Fights that evolve the filled soup before the first slice, so that its
// battles no longer grow longer from slice to slice.
constexpr long long kEvolveFights = 4000;
constexpr double kRatioTarget = 0.9;

// Ends the run at a moment, and passes every call on to the hall keeper
// when there is one.
class SliceObserver final : public RunObserver {
 public:
  SliceObserver(HallKeeper* keeper, Clock::time_point end)
      : keeper_(keeper), end_(end) {}

  void runStarted() override {
    if (keeper_ != nullptr) keeper_->runStarted();
    started_ = Clock::now();
  }
  void childBred(const BredChild& child) override {
    if (keeper_ != nullptr) keeper_->childBred(child);
    ++fights_;
  }
  bool stopRequested() override {
    if (Clock::now() < end_) return false;
    seconds_ = secondsBetween(started_, Clock::now());
    return true;
  }
  void runEnded() override {
    if (keeper_ != nullptr) keeper_->runEnded();
  }

  long long fights() const { return fights_; }
  double seconds() const { return seconds_; }

 private:
  HallKeeper* keeper_;
  Clock::time_point end_;
  Clock::time_point started_;
  long long fights_ = 0;
  double seconds_ = 0;
};

struct Side {
  long long fights = 0;
  double seconds = 0;
  std::vector<double> rates;  // of its slices

  double rate() const { return seconds > 0 ? fights / seconds : 0; }
  // Which a load spike of the shared machine in one slice moves less.
  double medianRate() {
    if (rates.empty()) return 0;
    std::sort(rates.begin(), rates.end());
    const std::size_t middle = rates.size() / 2;
    return rates.size() % 2 == 1 ? rates[middle]
                                 : (rates[middle - 1] + rates[middle]) / 2;
  }
};

}  // namespace

Report measureHall(const BenchOptions& options) {
  Shape shape = options.quick ? kQuick : Shape{};
  if (options.slices > 0) shape.slices = options.slices;
  if (options.sliceSeconds > 0) shape.sliceSeconds = options.sliceSeconds;
  TempDir work;
  const ScopedCurrentDirectory inWork(work.path());
  Settings settings = benchSettings(77, 21, false);
  settings.benchdir = std::string(QUILLORA_SOURCE_DIR) + "/nanotest";
  Context ctx = benchContext(settings);
  fillSoup(ctx, 12);
  NullConsole console;
  SystemShell shell;
  MersenneRandom random(12);

  progress("evolving the filled soup for " + std::to_string(kEvolveFights) +
           " fights");
  {
    const ScopedQuietStandardError quiet;
    evolveFights(ctx, console, shell, random, kEvolveFights);
  }

  const unsigned cores = std::thread::hardware_concurrency();
  HallOptions hallOptions;
  hallOptions.dir = work.file("hall");
  hallOptions.dutyCycle = measuringDutyCycle(cores);
  hallOptions.plot = false;
  HallKeeper keeper(ctx, hallOptions, nullptr);
  Side sides[2];  // without the hall, with it
  long long measured = 0;
  for (int i = 0; i < shape.slices; ++i) {
    // on off off on on off off on ...: a drift over time counts alike for
    // both sides.
    const bool hall = ((i + 1) / 2) % 2 == 0;
    const long long measuredBefore = keeper.measuredCount();
    SliceObserver slice(
        hall ? &keeper : nullptr,
        Clock::now() + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double>(shape.sliceSeconds)));
    {
      // The simulator's complaints, not the progress lines.
      const ScopedQuietStandardError quiet;
      evolve(ctx, console, shell, random, slice);
    }
    Side& side = sides[hall ? 1 : 0];
    side.fights += slice.fights();
    side.seconds += slice.seconds();
    if (slice.seconds() > 0)
      side.rates.push_back(slice.fights() / slice.seconds());
    const long long sliceMeasured = keeper.measuredCount() - measuredBefore;
    measured += sliceMeasured;
    progress("slice " + std::to_string(i + 1) + ", hall " +
             (hall ? "on " : "off") + ": " + std::to_string(slice.fights()) +
             format(" fights in %.1f s", slice.seconds()) +
             format(" (%.1f/s), ", slice.fights() / slice.seconds()) +
             std::to_string(sliceMeasured) + " measured");
  }
  const std::vector<HallEntry> entries = keeper.store().entries();
  const double ratio = sides[1].rate() / sides[0].rate();
  const double medianOn = sides[1].medianRate();
  const double medianOff = sides[0].medianRate();

  Report report;
  report.rows = {
      {"run loop, 77 x 21, hall of fame off",
       format("%.1f fights/s", sides[0].rate())},
      {"run loop, 77 x 21, hall of fame on",
       format("%.1f fights/s", sides[1].rate()) + " (" +
           std::to_string(measured) + " warriors measured)"},
      {"ratio hall on / hall off", format("%.3f", ratio),
       format(">= %.1f", kRatioTarget), ratio >= kRatioTarget},
      {"ratio of the slices' median rates, hall on / hall off",
       format("%.1f", medianOn) + " / " + format("%.1f", medianOff) + " = " +
           format("%.3f", medianOn / medianOff)},
  };
  report.note =
      "the program's run loop in this process (default settings but "
      "displaysoup no, the shipped benchmark set, a 77 x 21 soup filled and "
      "evolved by " +
      std::to_string(kEvolveFights) +
      " fights first) through SystemShell with the real pmars, " +
      std::to_string(shape.slices) + " slices of " +
      format("%.0f", shape.sliceSeconds) +
      " s alternating on off off on ..., each slice one run ended by its "
      "observer; with the hall, a HallKeeper measures on its own thread at a "
      "duty cycle of " +
      format("%.2f", hallOptions.dutyCycle) + " (" + std::to_string(cores) +
      " cores); the hall ended with " + std::to_string(entries.size()) +
      " warriors, best " +
      format("%.1f", entries.empty() ? 0.0 : entries.front().score) + ".";
  return report;
}

}  // namespace quillora::bench
