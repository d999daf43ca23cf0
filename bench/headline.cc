// headline: the real program's headless run on the default soup with its
// resident simulator, against the same battles (the same pmars argument
// lists on the same warriors) fought back to back by direct exec with
// nothing else, against their simulation alone, and against the same
// program fighting through the shell (--shell-battles), in alternating
// slices of time. docs/benchmarks.md describes the method.
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "base/text_file.h"
#include "bench.h"
#include "bench_soup.h"
#include "canned_shell.h"
#include "platform/mersenne_random.h"
#include "platform/system_shell.h"
#include "replay_soup.h"
#include "report_reader.h"
#include "settings/settings_file.h"
#include "testing/null_console.h"
#include "testing/program_process.h"
#include "testing/temp_dir.h"

namespace quillora::bench {
namespace {

struct Shape {
  int slices = 20;  // slices of (run, bare battles, --shell-battles run)
  double sliceSeconds = 2;
};
const Shape kQuick{10, 1};
// Skipped after the program's first report line (start-up is over), and
// after each resumption (the iteration the pause cut in two).
constexpr double kSettleSeconds = 1;
constexpr double kResumeSettleSeconds = 0.05;
constexpr double kFirstReportLimitSeconds = 30;
// Iterations of the program's own run loop, with the real simulator, that
// evolve the filled soup beforehand, so that its battles no longer grow
// longer from slice to slice.
constexpr long long kEvolveIterations = 10000;
// Iterations of the in-process loop afterwards: half those of the slices,
// at least this many.
constexpr long long kLeastInProcessIterations = 1000;
constexpr double kShellRatioTarget = 2;
constexpr double kSimulationRatioTarget = 0.75;

Clock::duration asDuration(double seconds) {
  return std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(seconds));
}

struct Slice {
  // The program as it runs by default, and with --shell-battles in the
  // slice after, on a soup of its own that started from the same warriors.
  long long iterations = 0;  // report-line intervals inside the slice
  double iterationSeconds = 0;
  long long shellIterations = 0;
  double shellIterationSeconds = 0;
  // The resident run's battles, fought again on the same warriors.
  ReplayTimes replay;

  double ratio() const {
    return (iterations / iterationSeconds) /
           (replay.battles / replay.directSeconds);
  }
};

// The run loop in this process with the real shell and simulator, for the
// given number of battles.
struct InProcessRun {
  double seconds = 0;
  double shellSeconds = 0;
  double cpuSeconds = 0;  // of this process alone
};

double cpuSecondsSoFar() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

InProcessRun runInProcess(const Context& ctx, long long battles,
                          unsigned seed) {
  ScopedQuietStandardError quiet;
  SystemShell system;
  TimedShell shell(system);
  NullConsole console;
  MersenneRandom random;
  random.seed(seed);
  Context run = ctx;
  const double cpuStart = cpuSecondsSoFar();
  const Clock::time_point start = Clock::now();
  evolveFights(run, console, shell, random, battles);
  return {secondsBetween(start, Clock::now()), shell.secondsInside(),
          cpuSecondsSoFar() - cpuStart};
}

// Brings the soup in the current directory to where the slices start: a
// filled soup evolved by the program's run loop with the real simulator, or
// a copy of the one an earlier invocation kept in cache. Returns true iff it
// came from the cache.
bool prepareSoup(const std::string& cache, const Context& ctx) {
  const std::string complete = cache + "/complete";
  if (std::filesystem::exists(complete)) {
    copyDirectory(cache + "/soup", ctx.settings.soupdir);
    syncFileSystem(ctx.settings.soupdir);
    return true;
  }
  fillSoup(ctx, 1);
  progress("evolving the soup for " + std::to_string(kEvolveIterations) +
           " iterations (kept for the next invocation)");
  runInProcess(ctx, kEvolveIterations, 1);
  std::filesystem::remove_all(cache);
  copyDirectory(ctx.settings.soupdir, cache + "/soup");
  writeTextFile(complete, "");
  syncFileSystem(ctx.settings.soupdir);
  return false;
}

// Lets program run for a slice while reader reads its report lines, then
// pauses it. The slice's lines are those read after the resumption (the
// slice's start) has settled and before the pause, [first, last): what the
// pipe still holds came after it. Their intervals are the slice's
// iterations.
std::pair<std::size_t, std::size_t> timeSlice(
    QuilloraProcess& program, ReportReader& reader, const std::string& which,
    double seconds, long long& iterations, double& iterationSeconds) {
  const Clock::time_point start = Clock::now();
  std::size_t first = reader.lines.size();
  if (!reader.readUntil(start + asDuration(seconds))) {
    throw std::runtime_error(which + " ended during a slice");
  }
  program.pause();
  const std::size_t before = first;
  const std::size_t last = reader.lines.size();
  const Clock::time_point keepFrom = start + asDuration(kResumeSettleSeconds);
  while (first < last && reader.lines[first].time < keepFrom) ++first;
  reader.drain();
  if (last - first < 2) {
    throw std::runtime_error("too few report lines of " + which +
                             " in a slice: " + std::to_string(last - first) +
                             " of " + std::to_string(last - before));
  }
  iterations = static_cast<long long>(last - first) - 1;
  iterationSeconds =
      secondsBetween(reader.lines[first].time, reader.lines[last - 1].time);
  return {first, last};
}

// The slices' sums.
struct Totals {
  double iterations = 0;
  double iterationSeconds = 0;
  double shellIterations = 0;
  double shellIterationSeconds = 0;
  ReplayTimes replay;
  std::vector<double> ratios;  // of the slices, ascending
};

Totals totalOf(const std::vector<Slice>& slices) {
  Totals t;
  for (const Slice& s : slices) {
    t.iterations += s.iterations;
    t.iterationSeconds += s.iterationSeconds;
    t.shellIterations += s.shellIterations;
    t.shellIterationSeconds += s.shellIterationSeconds;
    const ReplayTimes& r = s.replay;
    t.replay.battles += r.battles;
    t.replay.shellSeconds += r.shellSeconds;
    t.replay.directSeconds += r.directSeconds;
    t.replay.inexactBattles += r.inexactBattles;
    t.replay.sampled += r.sampled;
    t.replay.simulationSeconds += r.simulationSeconds;
    t.replay.directOneRoundSeconds += r.directOneRoundSeconds;
    t.replay.serverOneRoundSeconds += r.serverOneRoundSeconds;
    t.ratios.push_back(s.ratio());
  }
  std::sort(t.ratios.begin(), t.ratios.end());
  return t;
}

// The measurements, each from the slices' totals.
double runRate(const Totals& t) { return t.iterations / t.iterationSeconds; }
double shellRunRate(const Totals& t) {
  return t.shellIterations / t.shellIterationSeconds;
}
double bareDirectRate(const Totals& t) {
  return t.replay.battles / t.replay.directSeconds;
}
double bareShellRate(const Totals& t) {
  return t.replay.battles / t.replay.shellSeconds;
}
double simulationRate(const Totals& t) {
  return t.replay.sampled / t.replay.simulationSeconds;
}
double oneRoundDirectMs(const Totals& t) {
  return 1e3 * t.replay.directOneRoundSeconds / t.replay.sampled;
}
double oneRoundServerMs(const Totals& t) {
  return 1e3 * t.replay.serverOneRoundSeconds / t.replay.sampled;
}

std::string sliceLine(int i, const Slice& s) {
  const ReplayTimes& r = s.replay;
  return "slice " + std::to_string(i + 1) +
         format(": run %.1f iterations/s", s.iterations / s.iterationSeconds) +
         format(", --shell-battles %.1f",
                s.shellIterations / s.shellIterationSeconds) +
         format("; bare direct exec %.1f battles/s",
                r.battles / r.directSeconds) +
         format(", via sh %.1f", r.battles / r.shellSeconds) + " (" +
         std::to_string(r.battles) + ", " + std::to_string(r.inexactBattles) +
         " inexact)" +
         format("; simulation alone %.1f", r.sampled / r.simulationSeconds) +
         format("; ratio %.3f", s.ratio());
}

// The two programs, started on copies of the soup in dir (the default one
// in dir itself, the --shell-battles one in dir/shell), in alternating
// slices: the default one runs while the other is paused, then its slice's
// battles are fought again on replay, then the other runs while it is
// paused.
std::vector<Slice> alternatingSlices(const Shape& shape, const Context& ctx,
                                     const std::string& binary,
                                     const TempDir& dir, ReplaySoup& replay) {
  const std::string shellDir = dir.file("shell");
  QuilloraProcess program(dir.path(), "", QuilloraProcess::Command{{binary}});
  QuilloraProcess shellProgram(
      shellDir, "", QuilloraProcess::Command{{binary, "--shell-battles"}});
  ReportReader reports(program);
  ReportReader shellReports(shellProgram);
  reports.awaitFirstReport(kFirstReportLimitSeconds);
  shellReports.awaitFirstReport(kFirstReportLimitSeconds);
  shellProgram.pause();
  shellReports.drain();
  shellReports.lines.clear();
  reports.readUntil(Clock::now() + asDuration(kSettleSeconds));

  std::vector<Slice> slices;
  for (int i = 0; i < shape.slices; ++i) {
    Slice slice;
    const auto [first, last] =
        timeSlice(program, reports, "the run", shape.sliceSeconds,
                  slice.iterations, slice.iterationSeconds);
    // The iterations between the first line and the last are the ones
    // timed: their battles are those of the lines after the first.
    replay.follow(reports.lines, first + 1, last, i % 2 == 0, slice.replay);
    reports.lines.clear();
    shellProgram.resume();
    timeSlice(shellProgram, shellReports, "the --shell-battles run",
              shape.sliceSeconds, slice.shellIterations,
              slice.shellIterationSeconds);
    shellReports.lines.clear();
    program.resume();
    slices.push_back(slice);
    progress(sliceLine(i, slice));
  }
  shellProgram.resume();
  deleteFile(ctx.settings.deletefile);
  deleteFile(shellDir + "/" + ctx.settings.deletefile);
  reports.readToEnd();
  shellReports.readToEnd();
  program.wait(std::chrono::minutes(1));
  shellProgram.wait(std::chrono::minutes(1));
  deleteFile(ctx.scoreFile);
  return slices;
}

std::vector<Row> headlineRows(const Totals& t, const InProcessRun& inProcess,
                              long long inProcessIterations) {
  const double run = runRate(t);
  const double shellRun = shellRunRate(t);
  const double simulation = simulationRate(t);
  const double n = static_cast<double>(inProcessIterations);
  return {
      {"headless run, 77 x 21, filled, displaysoup no, resident pmars "
       "(default)",
       format("%.1f iterations/s", run)},
      {"the same with --shell-battles (every battle via sh)",
       format("%.1f iterations/s", shellRun)},
      {"bare battles: the same pmars argument lists on the same warriors, "
       "direct exec",
       format("%.1f battles/s", bareDirectRate(t)) +
           format(" (%.0f", static_cast<double>(t.replay.inexactBattles)) +
           format(" of %.0f met a later warrior)",
                  static_cast<double>(t.replay.battles))},
      {"the same bare battles via /bin/sh -c (their command lines)",
       format("%.1f battles/s", bareShellRate(t))},
      {"simulation alone: (-r " + std::to_string(kManyRounds) +
           " minus -r 1) / " + std::to_string(kManyRounds - 1) +
           " per round x rounds",
       format("%.1f battles/s", simulation) +
           format(" (%.0f sampled)", static_cast<double>(t.replay.sampled))},
      {"a sampled battle of one round (-r 1): direct exec / resident server",
       format("%.3f ms", oneRoundDirectMs(t)) +
           format(" / %.3f ms", oneRoundServerMs(t))},
      {"ratio run / --shell-battles run", format("%.2f", run / shellRun),
       format(">= %.0f", kShellRatioTarget),
       run / shellRun >= kShellRatioTarget},
      {"ratio run / simulation alone", format("%.3f", run / simulation),
       format(">= %.2f", kSimulationRatioTarget),
       run / simulation >= kSimulationRatioTarget},
      {"ratio run / bare direct-exec battles",
       format("%.3f", run / bareDirectRate(t)) +
           format(" (slices %.3f", t.ratios.front()) +
           format(" .. %.3f", t.ratios.back()) +
           format(", median %.3f)", t.ratios[t.ratios.size() / 2])},
      {"same run loop in this process, real pmars: time in the shell",
       format("%.2f ms/iteration", inProcess.shellSeconds / n * 1e3)},
      {"same run loop in this process, real pmars: all the rest",
       format("%.0f us/iteration",
              (inProcess.seconds - inProcess.shellSeconds) / n * 1e6) +
           format(" (CPU %.0f us)", inProcess.cpuSeconds / n * 1e6)},
  };
}

}  // namespace

Report measureHeadline(const BenchOptions& options) {
  Shape shape = options.quick ? kQuick : Shape{};
  if (options.slices > 0) shape.slices = options.slices;
  if (options.sliceSeconds > 0) shape.sliceSeconds = options.sliceSeconds;
  const std::string cache =
      std::filesystem::read_symlink("/proc/self/exe").parent_path().string() +
      "/evolved-77x21";
  if (options.freshSoup) std::filesystem::remove_all(cache);

  TempDir dir;
  ScopedCurrentDirectory inside(dir.path());
  const Settings settings = benchSettings(77, 21, false);
  writeTextFile(kSettingsFileName, defaultSettingsFileText(settings));
  const Context ctx = benchContext(settings);
  const bool fromCache = prepareSoup(cache, ctx);

  ReplaySoup replay(ctx, dir.path(), dir.file("replay"));
  // The --shell-battles program evolves a copy of the same soup.
  const std::string shellDir = dir.file("shell");
  std::filesystem::create_directories(shellDir);
  copyDirectory(ctx.settings.soupdir, shellDir + "/" + ctx.settings.soupdir);
  writeTextFile(shellDir + "/" + kSettingsFileName,
                defaultSettingsFileText(settings));
  syncFileSystem(shellDir);
  deleteFile(ctx.settings.deletefile);
  const Totals totals =
      totalOf(alternatingSlices(shape, ctx, options.binary, dir, replay));

  const long long inProcessIterations = std::max(
      kLeastInProcessIterations, static_cast<long long>(totals.iterations) / 2);
  const InProcessRun inProcess = runInProcess(ctx, inProcessIterations, 2);

  Report report;
  report.rows = headlineRows(totals, inProcess, inProcessIterations);
  report.note = "docs/benchmarks.md, headline, gives the method; here " +
                std::to_string(shape.slices) + " slices of " +
                format("%.1f s", shape.sliceSeconds) + ", the soup evolved " +
                std::to_string(kEvolveIterations) + " iterations" +
                (fromCache ? " (kept from an earlier invocation)" : "") + ", " +
                std::to_string(inProcessIterations) +
                " in-process iterations; a shell battle ran as `" +
                replay.example() + "`.";
  return report;
}

}  // namespace quillora::bench
