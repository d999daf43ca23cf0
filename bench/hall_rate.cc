/*
 * Measures how many fights per second the evolution loop manages with a HallKeeper attached and
 * without one. A filled soup is evolved first; the same Context, random stream and keeper then
 * serve every slice, so each slice carries on where the last one stopped. A slice is one
 * evolutionRun with its own SliceObserver, which ends the run and supplies the count and the time
 * stored in a HallRateSlice. The rate methods work afterwards from those stored slices alone.
 */
#include "hall_rate.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <thread>
#include <vector>

#include "bench_soup.h"
#include "control/evolution_run.h"
#include "control/run_battles.h"
#include "grid_console.h"
#include "platform/mersenne_random.h"
#include "platform/system_shell.h"
#include "testing/temp_dir.h"
#include "tools/hall/hall_keeper.h"

namespace quillora::bench {
namespace {

using Steady = std::chrono::steady_clock;

// Ends the run after a number of fights or at a moment, and passes every
// call on to the hall keeper when there is one.
class SliceObserver final : public RunObserver {
 public:
  SliceObserver(HallKeeper* keeper, long long fights, Steady::time_point end)
      : keeper_(keeper), fightLimit_(fights), end_(end) {}

  void runStarted() override {
    if (keeper_ != nullptr) keeper_->runStarted();
    // Read after the keeper's own runStarted, so the time that call takes stays out of seconds().
    started_ = Steady::now();
  }
  void childBred(const BredChild& child) override {
    if (keeper_ != nullptr) keeper_->childBred(child);
    ++fights_;
  }
  bool stopRequested() override {
    // Whichever limit comes first ends the run. Callers switch one off with an extreme value: the
    // evolving run passes time_point::max(), the slices pass the largest long long.
    if (fights_ < fightLimit_ && Steady::now() < end_) return false;
    // The time is fixed here, before runEnded, so what the keeper does there is not charged to the
    // slice. Until a stop is due seconds_ stays 0.
    seconds_ = std::chrono::duration<double>(Steady::now() - started_).count();
    return true;
  }
  void runEnded() override {
    if (keeper_ != nullptr) keeper_->runEnded();
  }

  long long fights() const { return fights_; }
  double seconds() const { return seconds_; }

 private:
  // Not owned; null in a run without the hall, and must otherwise outlive the observer.
  HallKeeper* keeper_;
  long long fightLimit_;
  Steady::time_point end_;
  Steady::time_point started_;
  long long fights_ = 0;
  double seconds_ = 0;
};

}  // namespace

// Divides total fights by total seconds, so longer slices weigh more: 100 fights in 10 s and 30 in
// 1 s give 130 / 11, about 11.8, where the mean of the two rates would be 20.
double HallRateResult::fightsPerSecond(bool hall) const {
  long long fights = 0;
  double seconds = 0;
  for (const HallRateSlice& s : slices) {
    if (s.hall != hall) continue;
    fights += s.fights;
    seconds += s.seconds;
  }
  return seconds > 0 ? fights / seconds : 0;
}

double HallRateResult::medianFightsPerSecond(bool hall) const {
  std::vector<double> rates;
  for (const HallRateSlice& s : slices) {
    // A slice with no time recorded has no rate and would divide by zero.
    if (s.hall == hall && s.seconds > 0) rates.push_back(s.fights / s.seconds);
  }
  if (rates.empty()) return 0;
  std::sort(rates.begin(), rates.end());
  const std::size_t middle = rates.size() / 2;
  // With four sorted rates middle is 2, so those at 1 and 2 are averaged; with five it is 2 and
  // that rate is returned itself.
  return rates.size() % 2 == 1 ? rates[middle]
                               : (rates[middle - 1] + rates[middle]) / 2;
}

long long HallRateResult::measured() const {
  long long n = 0;
  for (const HallRateSlice& s : slices) n += s.measured;
  return n;
}

HallRateResult measureHallRate(const HallRateOptions& options,
                               void (*progress)(const std::string&)) {
  // Declared before inWork, so it is destroyed after it.
  TempDir work;
  const ScopedCurrentDirectory inWork(work.path());
  Settings settings = benchSettings(77, 21, false);
  settings.benchdir = std::string(QUILLORA_SOURCE_DIR) + "/nanotest";
  Context ctx = benchContext(settings);
  fillSoup(ctx, 12);
  NullConsole console;
  SystemShell shell;
  MersenneRandom random(12);

  progress("evolving the filled soup for " +
           std::to_string(options.evolveFights) + " fights");
  {
    const ScopedQuietStandardError quiet;
    SliceObserver evolve(nullptr, options.evolveFights,
                         Steady::time_point::max());
    RunOptions run;
    run.observer = &evolve;
    evolutionRun(ctx, console, shell, random,
                 *runBattlesFor(ctx, shell, nullptr, {}), run);
  }

  HallRateResult result;
  result.cores = std::thread::hardware_concurrency();
  HallOptions hallOptions;
  hallOptions.dir = work.file("hall");
  hallOptions.dutyCycle = measuringDutyCycle(result.cores);
  hallOptions.plot = false;
  result.dutyCycle = hallOptions.dutyCycle;
  // Built once, after the evolving run, so that the hall carries over from slice to slice.
  HallKeeper keeper(ctx, hallOptions, nullptr);

  for (int i = 0; i < options.slices; ++i) {
    // on off off on on off off on ...: a drift over time counts alike for
    // both sides.
    const bool hall = ((i + 1) / 2) % 2 == 0;
    // The keeper's count runs on across slices, so a slice's share is a difference.
    const long long measuredBefore = keeper.measuredCount();
    // The deadline is set before the run is set up, so set-up uses up some of sliceSeconds, while
    // seconds() starts only at runStarted.
    const auto end = Steady::now() +
                     std::chrono::duration_cast<Steady::duration>(
                         std::chrono::duration<double>(options.sliceSeconds));
    SliceObserver slice(hall ? &keeper : nullptr,
                        std::numeric_limits<long long>::max(), end);
    RunOptions run;
    run.observer = &slice;
    {
      // The simulator's complaints, not the progress lines.
      const ScopedQuietStandardError quiet;
      evolutionRun(ctx, console, shell, random,
                   *runBattlesFor(ctx, shell, nullptr, {}), run);
    }
    HallRateSlice s{hall, slice.fights(), slice.seconds(),
                    keeper.measuredCount() - measuredBefore};
    result.slices.push_back(s);
    char text[160];
    std::snprintf(text, sizeof text,
                  "slice %d, hall %s: %lld fights in %.1f s (%.1f/s), %lld "
                  "measured",
                  i + 1, hall ? "on " : "off", s.fights, s.seconds,
                  s.fights / s.seconds, s.measured);
    progress(text);
  }
  const std::vector<HallEntry> entries = keeper.store().entries();
  result.hallWarriors = entries.size();
  // Relies on entries() listing the best first; an empty hall leaves hallBest at 0.
  if (!entries.empty()) result.hallBest = entries.front().score;
  return result;
}

}  // namespace quillora::bench
