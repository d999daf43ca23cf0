/*
 * Fills one soup per size, each in a temporary directory of its own, and times the evolution loop
 * on it in this process. Each run goes from measureIterationScaling through runOnce, which picks
 * the context, console and shell for the mode, to timeRun, which divides the measured times by the
 * iteration count. The modes of one size share a soup directory, and nothing refills it between
 * runs, so filling and the uncounted warm-up must come before the rounds.
 */
#include "iteration_scaling.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>

#include "battle/command_lines.h"
#include "bench_soup.h"
#include "canned_shell.h"
#include "control/evolution_run.h"
#include "control/run_battles.h"
#include "grid_console.h"
#include "platform/mersenne_random.h"
#include "platform/system_shell.h"
#include "testing/temp_dir.h"

namespace quillora::bench {
namespace {

using Clock = std::chrono::steady_clock;

// Results are stored in this order for each size, and the rounds find a result's soup by dividing
// by this array's length.
constexpr ScalingMode kModes[] = {ScalingMode::kCannedHeadless,
                                  ScalingMode::kCannedShown,
                                  ScalingMode::kFixedBattle};

struct Soup {
  TempDir dir;
  Context headless;
  Context shown;
};

struct RunTimes {
  double wall = 0;  // microseconds per iteration
  double user = 0;
  double system = 0;
  double shell = 0;
};

// Whole seconds plus microseconds: 2 s and 500000 us give 2.5.
double seconds(const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; }

// Runs the loop until shell has counted its battles; returns the times per
// iteration, the shell's time left at 0.
template <typename CountedShell>
RunTimes timeRun(Context& ctx, Console& console, CountedShell& shell,
                 RandomSource& random, long long iterations) {
  // RUSAGE_SELF leaves out child processes, so the CPU time of a simulator started through the
  // shell shows up in the wall time but not in user or system.
  rusage before{};
  ::getrusage(RUSAGE_SELF, &before);
  const Clock::time_point start = Clock::now();
  // The result of runBattlesFor is a temporary that lives until this statement ends, so setting it
  // up counts towards the timed span.
  const RunEnd end = evolutionRun(ctx, console, shell, random,
                                  *runBattlesFor(ctx, shell, nullptr, {}))
                         .end;
  const Clock::time_point stop = Clock::now();
  rusage after{};
  ::getrusage(RUSAGE_SELF, &after);
  // The times are divided by the requested count, so a run that ended for another reason or after
  // a different number of battles would give false averages.
  if (end != RunEnd::kStopFileGone || shell.battles() != iterations) {
    throw std::runtime_error("the run did not end at its stop file");
  }
  const double n = static_cast<double>(iterations);
  return {std::chrono::duration<double, std::micro>(stop - start).count() / n,
          (seconds(after.ru_utime) - seconds(before.ru_utime)) * 1e6 / n,
          (seconds(after.ru_stime) - seconds(before.ru_stime)) * 1e6 / n, 0};
}

// Changes into the soup's directory for the length of the run. The seed fixes the random sequence,
// so modes given the same seed start from the same one.
RunTimes runOnce(Soup& soup, ScalingMode mode, const ScalingOptions& options,
                 bool warmUp, unsigned seed) {
  ScopedCurrentDirectory inside(soup.dir.path());
  const bool shown = mode == ScalingMode::kCannedShown;
  Context& ctx = shown ? soup.shown : soup.headless;
  MersenneRandom random;
  random.seed(seed);
  const int xsize = static_cast<int>(ctx.settings.xsize);
  const int ysize = static_cast<int>(ctx.settings.ysize);
  std::unique_ptr<Console> console;
  if (shown) {
    // The grid has at least 80 columns: a 77 x 21 soup gets 24 rows of 80, a 999 x 999 one 1002
    // rows of 1001.
    console = std::make_unique<GridConsole>(ysize + 3, std::max(xsize + 2, 80));
  } else {
    console = std::make_unique<NullConsole>();
  }
  if (mode == ScalingMode::kFixedBattle) {
    // A tenth of the normal length, 100 for the default 1000, but at least one, so that options
    // below 10 still run and never divide by zero.
    const long long n = warmUp ? std::max(1LL, options.battleIterations / 10)
                               : options.battleIterations;
    ScopedQuietStandardError quiet;
    SystemShell system;
    FixedCommandShell fixed(
        system, battleCommandLine(ctx.battlecmd, options.firstWarrior,
                                  options.secondWarrior, ctx.scoreFile));
    // The counter wraps the fixed-command shell, which wraps the system one, so the inner two are
    // declared first and outlive it.
    CountingShell shell(fixed, ctx.settings.deletefile, n);
    RunTimes t = timeRun(ctx, *console, shell, random, n);
    // Total seconds become microseconds per iteration: 1.5 s over 1000 battles is 1500.
    t.shell = shell.secondsInside() * 1e6 / static_cast<double>(n);
    return t;
  }
  const long long n =
      warmUp ? std::max(1LL, options.iterations / 10) : options.iterations;
  CannedShell shell(ctx.scoreFile, ctx.settings.deletefile, n);
  return timeRun(ctx, *console, shell, random, n);
}

// Sorts its own copy, leaving the caller's values in round order. An even count yields the upper
// middle value, the third of four, and an empty list yields 0.
double medianOf(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

double ScalingResult::median() const { return medianOf(microsPerIteration); }
double ScalingResult::medianUser() const { return medianOf(userMicros); }
double ScalingResult::medianSystem() const { return medianOf(systemMicros); }
double ScalingResult::medianShell() const { return medianOf(shellMicros); }

// Calls progress without a check, so it must not be null. An exception from any run abandons the
// whole measurement.
std::vector<ScalingResult> measureIterationScaling(
    const ScalingOptions& options, void (*progress)(const std::string&)) {
  std::vector<std::unique_ptr<Soup>> soups;
  std::vector<ScalingResult> results;
  for (const int size : options.sizes) {
    const int xsize = size;
    const int ysize = size == 77 ? 21 : size;
    auto soup = std::make_unique<Soup>();
    soup->headless = benchContext(benchSettings(xsize, ysize, false));
    soup->shown = benchContext(benchSettings(xsize, ysize, true));
    const Clock::time_point start = Clock::now();
    {
      ScopedCurrentDirectory inside(soup->dir.path());
      fillSoup(soup->headless, 17);
    }
    const double fillSeconds =
        std::chrono::duration<double>(Clock::now() - start).count();
    char text[120];
    std::snprintf(text, sizeof text, "filled %d x %d in %.1f s", xsize, ysize,
                  fillSeconds);
    progress(text);
    for (const ScalingMode mode : kModes) {
      ScalingResult result;
      result.xsize = xsize;
      result.ysize = ysize;
      result.mode = mode;
      result.fillSeconds = fillSeconds;
      // A first, shorter run warms the caches and is not counted.
      runOnce(*soup, mode, options, true, 1);
      results.push_back(result);
    }
    soups.push_back(std::move(soup));
  }
  constexpr std::size_t kModeCount = std::size(kModes);
  for (int round = 0; round < options.rounds; ++round) {
    // Going through every size and mode within a round spreads slow changes in machine load over
    // all results instead of loading them onto one.
    for (std::size_t i = 0; i < results.size(); ++i) {
      // With three modes, result 4 belongs to soup 1. Seeds start at 2 because the warm-up used 1,
      // and all runs of a round share one.
      const RunTimes t =
          runOnce(*soups[i / kModeCount], results[i].mode, options, false,
                  static_cast<unsigned>(round + 2));
      results[i].microsPerIteration.push_back(t.wall);
      results[i].userMicros.push_back(t.user);
      results[i].systemMicros.push_back(t.system);
      results[i].shellMicros.push_back(t.shell);
    }
  }
  return results;
}

}  // namespace quillora::bench
