// scaling: how an iteration's cost changes with the soup's size. The
// program's run loop driven in this process, against a simulator stand-in
// that writes a canned score file at once (the program's own cost alone,
// headless and shown), and against the real simulator fighting one fixed
// battle every iteration (a whole iteration, the same battle for every soup).
#include <sys/resource.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "battle/command_lines.h"
#include "bench.h"
#include "bench_soup.h"
#include "canned_shell.h"
#include "platform/mersenne_random.h"
#include "platform/system_shell.h"
#include "testing/fake_console.h"
#include "testing/null_console.h"
#include "testing/temp_dir.h"

namespace quillora::bench {
namespace {

struct Shape {
  std::vector<int> sizes{10, 77, 999};  // square soups, except 77 (77 x 21)
  int rounds = 5;                       // runs per size and mode, alternating
  long long iterations = 20000;         // per run with the canned simulator
  long long battleIterations = 1000;    // per run with the real one
};
// The values follow the member order of Shape: sizes, rounds, canned iterations, real battles.
const Shape kQuick{{10, 77, 200}, 3, 5000, 300};
// A first run of a tenth of the iterations warms the caches, uncounted.
constexpr long long kWarmUpShare = 10;
// A fraction of the first size's median, tested on the last size in the list.
constexpr double kFixedTargetChange = 0.10;  // of the largest soup
const std::string kFirstWarrior = "nanotest/imp.red";
const std::string kSecondWarrior = "nanotest/pebble.red";

enum class Mode { kCannedHeadless, kCannedShown, kFixedBattle };
// The order matters: a mode's position here is its index within each soup's group of entries in
// the times vector.
constexpr Mode kModes[] = {Mode::kCannedHeadless, Mode::kCannedShown,
                           Mode::kFixedBattle};

// One directory of soup files seen through two contexts, which differ in the last argument given
// to benchSettings. The files are filled once, through headless, and the runs of all modes then go
// on changing them.
struct Soup {
  TempDir dir;
  Context headless;
  Context shown;
};

// Microseconds per iteration of each run.
struct Times {
  // The shell times come from the timed shell, so they mean something only for kFixedBattle, the
  // one mode that runs through it.
  std::vector<double> wall, user, system, shell;
};

// Sorts its own copy, so the caller's order is kept. An even count gives the upper of the two
// middle values: 1, 2, 3, 4 gives 3. An empty list gives 0.
double medianOf(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

double seconds(const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; }

// Runs n iterations in one mode and appends the costs per iteration to times; a null times makes
// it a warm-up. The console, the generator and the shells are new for each run, while the soup's
// files and context carry over from the run before.
void runOnce(Soup& soup, Mode mode, long long n, unsigned seed, Times* times) {
  // The soup was filled from inside its directory, so the run has to work from there too.
  ScopedCurrentDirectory inside(soup.dir.path());
  Context& ctx = mode == Mode::kCannedShown ? soup.shown : soup.headless;
  MersenneRandom random;
  random.seed(seed);
  const int xsize = static_cast<int>(ctx.settings.xsize);
  const int ysize = static_cast<int>(ctx.settings.ysize);
  std::unique_ptr<Console> console;
  if (mode == Mode::kCannedShown) {
    // At least 80 columns even for a small soup: size 10 needs 12 and gets 80, size 999 gets 1001.
    console = std::make_unique<FakeConsole>(ysize + 3, std::max(xsize + 2, 80));
  } else {
    console = std::make_unique<NullConsole>();
  }
  ScopedQuietStandardError quiet;
  SystemShell system;
  TimedShell timed(
      system,
      battleCommandLine(ctx.battlecmd,
                        std::string(QUILLORA_SOURCE_DIR) + "/" + kFirstWarrior,
                        std::string(QUILLORA_SOURCE_DIR) + "/" + kSecondWarrior,
                        ctx.scoreFile));
  CannedShell canned(ctx.scoreFile);
  // The casts give both branches the common type Shell, which the conditional operator needs to
  // yield a reference.
  Shell& shell = mode == Mode::kFixedBattle ? static_cast<Shell&>(timed)
                                            : static_cast<Shell&>(canned);
  // Both readings lie just outside the wall clock, after the set-up. RUSAGE_SELF leaves out child
  // processes, so the CPU time of a simulator started by the shell is not in it.
  rusage before{};
  ::getrusage(RUSAGE_SELF, &before);
  const Clock::time_point start = Clock::now();
  evolveFights(ctx, *console, shell, random, n);
  const double wall = secondsBetween(start, Clock::now());
  rusage after{};
  ::getrusage(RUSAGE_SELF, &after);
  if (times == nullptr) return;
  // Turns seconds per run into microseconds per iteration: 2 s for 20000 iterations is 2 * 50 =
  // 100 us.
  const double perIteration = 1e6 / static_cast<double>(n);
  times->wall.push_back(wall * perIteration);
  times->user.push_back((seconds(after.ru_utime) - seconds(before.ru_utime)) *
                        perIteration);
  times->system.push_back((seconds(after.ru_stime) - seconds(before.ru_stime)) *
                          perIteration);
  times->shell.push_back(timed.secondsInside() * perIteration);
}

}  // namespace

Report measureScaling(const BenchOptions& options) {
  // Explicit options win over both the quick and the full shape. The iterations option changes
  // only the canned runs; the real battles keep the count of the chosen shape.
  Shape shape = options.quick ? kQuick : Shape{};
  if (options.rounds > 0) shape.rounds = options.rounds;
  if (options.iterations > 0) shape.iterations = options.iterations;
  if (!options.sizes.empty()) shape.sizes = options.sizes;
  const auto iterations = [&shape](Mode mode) {
    return mode == Mode::kFixedBattle ? shape.battleIterations
                                      : shape.iterations;
  };

  // Every soup is filled completely first; then the rounds run one run per
  // size and mode in turn.
  std::vector<std::unique_ptr<Soup>> soups;
  for (const int size : shape.sizes) {
    // Only 77 stands for a soup that is not square; any other size is used for both sides.
    const int ysize = size == 77 ? 21 : size;
    auto soup = std::make_unique<Soup>();
    soup->headless = benchContext(benchSettings(size, ysize, false));
    soup->shown = benchContext(benchSettings(size, ysize, true));
    const Clock::time_point start = Clock::now();
    {
      ScopedCurrentDirectory inside(soup->dir.path());
      fillSoup(soup->headless, 17);
    }
    progress("filled " + std::to_string(size) + " x " + std::to_string(ysize) +
             format(" in %.1f s", secondsBetween(start, Clock::now())));
    for (const Mode mode : kModes) {
      // At least one iteration, since the division can give 0: 300 / 10 is 30, but 5 / 10 is 0 and
      // becomes 1. Seed 1 is kept for the warm-up.
      runOnce(*soup, mode, std::max(1LL, iterations(mode) / kWarmUpShare), 1,
              nullptr);
    }
    soups.push_back(std::move(soup));
  }
  // Laid out soup by soup with the modes inside: entry i belongs to soup i / 3 and mode i % 3, so
  // entry 7 is soup 2, mode 1. The report below reads it back as s * 3 + m.
  std::vector<Times> times(soups.size() * std::size(kModes));
  for (int round = 0; round < shape.rounds; ++round) {
    for (std::size_t i = 0; i < times.size(); ++i) {
      const Mode mode = kModes[i % std::size(kModes)];
      // Every size and mode of a round gets the same seed, starting at 2, so that the random
      // sequence starts alike for the runs that are compared.
      runOnce(*soups[i / std::size(kModes)], mode, iterations(mode),
              static_cast<unsigned>(round + 2), &times[i]);
    }
  }

  Report report;
  for (std::size_t m = 0; m < std::size(kModes); ++m) {
    const bool fixed = kModes[m] == Mode::kFixedBattle;
    // The first m entries belong to soup 0, so this is the first size's median in this mode, the
    // base for the other sizes.
    const double base = medianOf(times[m].wall);
    for (std::size_t s = 0; s < soups.size(); ++s) {
      const Times& t = times[s * std::size(kModes) + m];
      const double median = medianOf(t.wall);
      // A base of 200 us and a median of 230 us give 0.15, shown as +15.0 %. The first size is its
      // own base, so its row shows no change.
      const double change = median / base - 1;
      std::string result = format("%.0f us", median);
      if (s > 0) result += format(" (%+.1f %%)", change * 100);
      if (fixed) {
        result += format("; in the shell %.0f us", medianOf(t.shell)) +
                  format(", the rest %.0f us", median - medianOf(t.shell));
      } else {
        result += format("; CPU user %.0f", medianOf(t.user)) +
                  format(" + system %.0f us", medianOf(t.system));
      }
      const Context& ctx = soups[s]->headless;
      const std::string what =
          std::string(fixed ? "iteration, headless, real pmars, one fixed "
                              "battle, "
                      : kModes[m] == Mode::kCannedHeadless
                          ? "own cost of an iteration (canned simulator), "
                            "headless, "
                          : "own cost of an iteration (canned simulator), "
                            "shown, ") +
          std::to_string(static_cast<int>(ctx.settings.xsize)) + " x " +
          std::to_string(static_cast<int>(ctx.settings.ysize));
      // Only the fixed battle on the last size is judged, and only upwards: a cheaper iteration
      // passes as well. With a single size the change is 0 and the target is met.
      const bool target = fixed && s + 1 == soups.size();
      report.rows.push_back(
          {what, result,
           target ? format("within %.0f %%", kFixedTargetChange * 100) : "",
           target ? std::optional<bool>(change <= kFixedTargetChange)
                  : std::nullopt});
    }
  }
  report.note =
      "the program's run loop (evolutionRun) in the bench's process on "
      "completely filled soups written out (syncfs) beforehand, sizes and "
      "kinds of run alternating, median of " +
      std::to_string(shape.rounds) +
      " runs per size and kind, after an uncounted run of a " +
      std::to_string(kWarmUpShare) +
      "th of the iterations. \"Real pmars, "
      "one fixed battle\": " +
      std::to_string(shape.battleIterations) +
      " iterations whose battle is "
      "always " +
      kFirstWarrior + " against " + kSecondWarrior +
      " with the default options, run by pmars through /bin/sh, so that "
      "every soup pays the same battles; \"the rest\" is the iteration "
      "outside the shell. \"Canned simulator\": " +
      std::to_string(shape.iterations) +
      " iterations whose shell writes a canned pmars score file at once, so "
      "that only the program's own work is timed; \"shown\" draws into a "
      "fake console.";
  return report;
}

}  // namespace quillora::bench
