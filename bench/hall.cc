// hall: the cost of the hall of fame to evolution. The program's own run loop
// on the default soup with the real simulator, at each --hall-jobs count of
// battles in flight on resident pmars servers, in slices of time without the
// hall, with it against the broad set and with it as before (against
// nanotest/ through the shell); the fights per second of each, and how many
// candidates each hall examines meanwhile.
#include <algorithm>
#include <limits>
#include <thread>

#include "bench.h"
#include "bench_soup.h"
#include "control/evolution_run.h"
#include "control/run_battles.h"
#include "hall/battle_path_meters.h"
#include "hall/hall_keeper.h"
#include "hall/measuring_share.h"
#include "platform/fork_server_process.h"
#include "platform/mersenne_random.h"
#include "platform/system_clock.h"
#include "platform/system_shell.h"
#include "testing/null_console.h"
#include "testing/temp_dir.h"

namespace quillora::bench {
namespace {

struct Shape {
  // A third each without the hall, with the broad one and with the one as
  // before, in the order broad off before before off broad ...
  int slices = 12;
  double sliceSeconds = 8;
  // Seconds each hall measures before the slices, so that it is full (the
  // broad one races its candidates only once it is full).
  double warmSeconds = 20;
};
const Shape kQuick{4, 3, 10};
const std::vector<int> kJobs{1, 8, 14};
// Fights that evolve the filled soup before the first slice, so that its
// battles no longer grow longer from slice to slice.
constexpr long long kEvolveFights = 4000;
constexpr double kExaminedTarget = 1;
constexpr double kRatioTarget = 0.9;
// Candidates examined a minute, the built-in against the resident pmars.
constexpr double kBuiltinExaminedTarget = 5;

// kBroadPmars: the broad hall with its battles and the run's on the
// resident pmars (--simulator=pmars), the way before the built-in
// simulator; the others fight on the built-in.
enum class Kind { kOff, kBroad, kBefore, kBroadPmars };

// Ends the run after a number of fights or at a moment, and passes every
// call on to the hall keeper when there is one.
class SliceObserver final : public RunObserver {
 public:
  SliceObserver(HallKeeper* keeper, long long fights, Clock::time_point end)
      : keeper_(keeper), fightLimit_(fights), end_(end) {}

  void runStarted() override {
    if (keeper_ != nullptr) keeper_->runStarted();
    started_ = Clock::now();
  }
  void childBred(const BredChild& child) override {
    if (keeper_ != nullptr) keeper_->childBred(child);
    ++fights_;
  }
  bool stopRequested() override {
    if (fights_ < fightLimit_ && Clock::now() < end_) return false;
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
  long long fightLimit_;
  Clock::time_point end_;
  Clock::time_point started_;
  long long fights_ = 0;
  double seconds_ = 0;
};

Clock::time_point after(double seconds) {
  return Clock::now() + std::chrono::duration_cast<Clock::duration>(
                            std::chrono::duration<double>(seconds));
}

struct Side {
  long long fights = 0;
  long long measured = 0;  // warriors the hall measured or found measured
  double seconds = 0;
  std::vector<double> rates;  // of its slices

  double rate() const { return seconds > 0 ? fights / seconds : 0; }
  double examinedPerMinute() const {
    return seconds > 0 ? measured * 60 / seconds : 0;
  }
  // Which a load spike of the shared machine in one slice moves less.
  double medianRate() {
    if (rates.empty()) return 0;
    std::sort(rates.begin(), rates.end());
    const std::size_t middle = rates.size() / 2;
    return rates.size() % 2 == 1 ? rates[middle]
                                 : (rates[middle - 1] + rates[middle]) / 2;
  }
};

struct AtJobs {
  Side sides[4];  // by Kind
  std::string against;
  int servers = 0;  // the broad hall's resident servers
  std::size_t hallWarriors = 0;
  float hallBest = 0;
  double dutyCycle = 0;
};

// One evolution run at jobs battles in flight, until observer stops it.
void runSlice(Context& ctx, Console& console, Shell& shell,
              SimulatorServers& servers, RandomSource& random, int jobs,
              SliceObserver& observer,
              Simulator simulator = Simulator::kBuiltin) {
  // The simulator's complaints, not the progress lines.
  const ScopedQuietStandardError quiet;
  RunOptions run;
  run.observer = &observer;
  run.jobs = jobs;
  CommandLineOptions options;
  options.simulator = simulator;
  evolutionRun(ctx, console, random,
               *runBattlesFor(ctx, shell, &servers, options, &random), run);
}

AtJobs measureAt(int jobs, const Shape& shape, const std::string& hallBench,
                 const BenchOptions& options) {
  TempDir work;
  const ScopedCurrentDirectory inWork(work.path());
  Settings settings = benchSettings(77, 21, false);
  settings.benchdir = std::string(QUILLORA_SOURCE_DIR) + "/nanotest";
  Context ctx = benchContext(settings);
  if (options.hallSoup.empty()) {
    fillSoup(ctx, 12);
  } else {
    copyDirectory(options.hallSoup, ctx.settings.soupdir);
    syncFileSystem(ctx.settings.soupdir);
  }
  NullConsole console;
  SystemShell shell;
  ForkServerProcesses servers;
  MersenneRandom random(12);

  progress("evolving the soup for " + std::to_string(kEvolveFights) +
           " fights");
  {
    SliceObserver evolve(nullptr, kEvolveFights, Clock::time_point::max());
    runSlice(ctx, console, shell, servers, random, jobs, evolve);
  }

  const unsigned cores = std::thread::hardware_concurrency();
  AtJobs result;
  HallOptions hallOptions;
  hallOptions.dir = work.file("hall");
  hallOptions.bench = hallBench;
  result.servers = options.hallServers > 0 ? options.hallServers
                                           : measuringServers(cores, jobs);
  hallOptions.dutyCycle = measuringDutyCycle(cores);
  hallOptions.plot = false;
  result.dutyCycle = hallOptions.dutyCycle;
  SystemClock clock;
  HallKeeper broad(ctx, hallOptions, nullptr, clock,
                   std::make_unique<BattlePathMeters>(&servers, result.servers,
                                                      Simulator::kBuiltin, 0));
  result.against = broad.yardstick().against();
  HallOptions beforeOptions = hallOptions;
  beforeOptions.dir = work.file("hall-before");
  beforeOptions.bench = std::string(QUILLORA_SOURCE_DIR) + "/nanotest";
  HallKeeper before(
      ctx, beforeOptions, nullptr, clock,
      std::make_unique<BattlePathMeters>(nullptr, 1, Simulator::kShell, 0));
  HallOptions pmarsOptions = hallOptions;
  pmarsOptions.dir = work.file("hall-pmars");
  HallKeeper broadPmars(ctx, pmarsOptions, nullptr, clock,
                        std::make_unique<BattlePathMeters>(
                            &servers, result.servers, Simulator::kPmars, 0));

  for (HallKeeper* keeper : {&broad, &before, &broadPmars}) {
    SliceObserver warm(keeper, std::numeric_limits<long long>::max(),
                       after(shape.warmSeconds));
    runSlice(ctx, console, shell, servers, random, jobs, warm,
             keeper == &broadPmars ? Simulator::kPmars : Simulator::kBuiltin);
  }
  progress(
      "halls warmed up: " + std::to_string(broad.store().entries().size()) +
      " and " + std::to_string(before.store().entries().size()) + " warriors");

  for (int i = 0; i < shape.slices; ++i) {
    // broad off before before off broad ...: a drift over time counts
    // alike for every kind.
    constexpr Kind kOrder[] = {
        Kind::kBroad,      Kind::kOff,    Kind::kBefore, Kind::kBroadPmars,
        Kind::kBroadPmars, Kind::kBefore, Kind::kOff,    Kind::kBroad};
    const Kind kind = kOrder[i % 8];
    HallKeeper* keeper = kind == Kind::kBroad        ? &broad
                         : kind == Kind::kBefore     ? &before
                         : kind == Kind::kBroadPmars ? &broadPmars
                                                     : nullptr;
    const long long measuredBefore = keeper ? keeper->measuredCount() : 0;
    SliceObserver slice(keeper, std::numeric_limits<long long>::max(),
                        after(shape.sliceSeconds));
    runSlice(
        ctx, console, shell, servers, random, jobs, slice,
        kind == Kind::kBroadPmars ? Simulator::kPmars : Simulator::kBuiltin);
    const long long measured =
        keeper ? keeper->measuredCount() - measuredBefore : 0;
    Side& side = result.sides[static_cast<int>(kind)];
    side.fights += slice.fights();
    side.measured += measured;
    side.seconds += slice.seconds();
    if (slice.seconds() > 0)
      side.rates.push_back(slice.fights() / slice.seconds());
    progress("slice " + std::to_string(i + 1) + ", hall " +
             (kind == Kind::kBroad        ? "broad "
              : kind == Kind::kBefore     ? "before"
              : kind == Kind::kBroadPmars ? "pmars "
                                          : "off   ") +
             ": " + std::to_string(slice.fights()) +
             format(" fights in %.1f s", slice.seconds()) +
             format(" (%.1f/s), ", slice.fights() / slice.seconds()) +
             std::to_string(measured) + " measured");
  }
  const std::vector<HallEntry> entries = broad.store().entries();
  result.hallWarriors = entries.size();
  if (!entries.empty()) result.hallBest = entries.front().score;
  return result;
}

}  // namespace

Report measureHall(const BenchOptions& options) {
  Shape shape = options.quick ? kQuick : Shape{};
  if (options.slices > 0) shape.slices = options.slices;
  if (options.sliceSeconds > 0) shape.sliceSeconds = options.sliceSeconds;
  if (options.hallWarmSeconds > 0) shape.warmSeconds = options.hallWarmSeconds;
  const std::vector<int>& jobsList =
      options.hallJobs.empty() ? kJobs : options.hallJobs;
  const std::string hallBench =
      options.hallBench.empty() ? std::string(QUILLORA_SOURCE_DIR) + "/nanozoo"
                                : options.hallBench;

  Report report;
  std::string against;
  double dutyCycle = 0;
  for (const int jobs : jobsList) {
    progress("at -j " + std::to_string(jobs) + ":");
    AtJobs r = measureAt(jobs, shape, hallBench, options);
    against = r.against;
    dutyCycle = r.dutyCycle;
    Side& off = r.sides[static_cast<int>(Kind::kOff)];
    Side& broad = r.sides[static_cast<int>(Kind::kBroad)];
    Side& before = r.sides[static_cast<int>(Kind::kBefore)];
    Side& broadPmars = r.sides[static_cast<int>(Kind::kBroadPmars)];
    const std::string at = "run loop, 77 x 21, -j " + std::to_string(jobs);
    const double examined =
        broad.examinedPerMinute() / before.examinedPerMinute();
    const double ratio = broad.rate() / off.rate();
    const double medianRatio = broad.medianRate() / off.medianRate();
    report.rows.emplace_back(at + ", hall off",
                             format("%.1f fights/s", off.rate()));
    report.rows.emplace_back(
        at + ", hall against " + r.against,
        format("%.1f fights/s, ", broad.rate()) +
            format("%.0f", broad.examinedPerMinute()) +
            " candidates examined a minute on " + std::to_string(r.servers) +
            " slots (hall of " + std::to_string(r.hallWarriors) + ", best " +
            format("%.1f", r.hallBest) + ")");
    report.rows.emplace_back(
        at + ", hall as before (nanotest, through the shell)",
        format("%.1f fights/s, ", before.rate()) +
            format("%.0f", before.examinedPerMinute()) +
            " candidates examined a minute");
    const double builtinExamined =
        broad.examinedPerMinute() / broadPmars.examinedPerMinute();
    report.rows.emplace_back(
        at + ", hall against " + r.against + ", all on the resident pmars",
        format("%.1f fights/s, ", broadPmars.rate()) +
            format("%.0f", broadPmars.examinedPerMinute()) +
            " candidates examined a minute");
    report.rows.emplace_back(
        at + ", candidates examined, built-in / resident pmars",
        format("%.2f", builtinExamined),
        format(">= %.0f", kBuiltinExaminedTarget),
        builtinExamined >= kBuiltinExaminedTarget);
    report.rows.emplace_back(
        at + ", candidates examined, broad / before", format("%.2f", examined),
        format(">= %.0f", kExaminedTarget), examined >= kExaminedTarget);
    report.rows.emplace_back(at + ", ratio hall on / hall off",
                             format("%.3f", ratio) + " (medians " +
                                 format("%.3f", medianRatio) + ")",
                             format(">= %.1f", kRatioTarget),
                             ratio >= kRatioTarget);
  }
  report.note =
      "the program's run loop in this process (default settings but "
      "displaysoup no, a 77 x 21 soup " +
      (options.hallSoup.empty() ? std::string("filled")
                                : "copied from " + options.hallSoup) +
      " and evolved by " + std::to_string(kEvolveFights) +
      " fights first, battles on the built-in simulator, or on resident "
      "pmars servers for the hall marked so) at each -j, each "
      "hall measuring for " +
      format("%.0f", shape.warmSeconds) + " s first, then " +
      std::to_string(shape.slices) + " slices of " +
      format("%.0f", shape.sliceSeconds) +
      " s in the order broad, off, before, pmars, pmars, before, off, "
      "broad, ..., each "
      "slice one run ended by its observer; with the broad hall, a "
      "HallKeeper measures on its own thread and its own resident servers "
      "against " +
      against + " at a duty cycle of " + format("%.2f", dutyCycle) + " (" +
      std::to_string(std::thread::hardware_concurrency()) +
      " cores), racing each candidate once the hall is full; as before, one "
      "measures against nanotest/ through the shell; a candidate examined "
      "is one the hall measured or found measured.";
  return report;
}

}  // namespace quillora::bench
