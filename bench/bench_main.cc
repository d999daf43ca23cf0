// The benchmark harness: runs every measurement and prints one table.
//
//   quillora_bench [--quick] [--only=headline,step,draw,scaling,jobs,hall]
//                  [--hall-jobs=1,8,14] [--hall-bench=DIR]
//   (--only=screen: whether the hall's first pass drops warriors)
//                  [--slices=N] [--slice-seconds=S] [--rounds=N]
//                  [--iterations=N] [--sizes=10,77,999] [--binary=PATH]
//                  [--fresh-soup] [--benchmark_...=...]
//
// --slices and --slice-seconds shape the headline; --rounds, --iterations
// and --sizes the scaling runs (square soups, 77 meaning 77 x 21); --fresh-soup
// evolves the headline's soup anew instead of taking the one kept beside this
// program; --benchmark_ options go to Google Benchmark. jobs measures fights
// per second at -j 1, 2, 4, 8 and 14 (no more than the machine's cores).
#include <benchmark/benchmark.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "hall_rate.h"
#include "hall_screen.h"
#include "headline_rate.h"
#include "iteration_scaling.h"
#include "jobs_scaling.h"
#include "micro_benchmarks.h"

namespace {

using quillora::bench::HeadlineOptions;
using quillora::bench::ScalingOptions;

struct Options {
  bool quick = false;
  std::set<std::string> parts{"headline", "step", "draw",
                              "scaling",  "jobs", "hall"};
  int rounds = 0;
  long long iterations = 0;
  std::vector<int> sizes;
  int slices = 0;
  double sliceSeconds = 0;
  std::string binary = QUILLORA_BINARY;
  bool freshSoup = false;
  std::vector<int> hallJobs{1, 8, 14};
  std::string hallBench;
};

bool takeValue(const std::string& arg, const std::string& name,
               std::string& value) {
  if (arg.rfind(name + "=", 0) != 0) return false;
  value = arg.substr(name.size() + 1);
  return true;
}

Options parseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    std::string value;
    if (arg == "--quick") {
      o.quick = true;
    } else if (takeValue(arg, "--only", value)) {
      o.parts.clear();
      std::stringstream list(value);
      for (std::string part; std::getline(list, part, ',');) {
        o.parts.insert(part);
      }
    } else if (takeValue(arg, "--rounds", value)) {
      o.rounds = std::atoi(value.c_str());
    } else if (takeValue(arg, "--iterations", value)) {
      o.iterations = std::atoll(value.c_str());
    } else if (takeValue(arg, "--sizes", value)) {
      std::stringstream list(value);
      for (std::string size; std::getline(list, size, ',');) {
        o.sizes.push_back(std::atoi(size.c_str()));
      }
    } else if (takeValue(arg, "--slices", value)) {
      o.slices = std::atoi(value.c_str());
    } else if (takeValue(arg, "--slice-seconds", value)) {
      o.sliceSeconds = std::atof(value.c_str());
    } else if (takeValue(arg, "--hall-jobs", value)) {
      o.hallJobs.clear();
      std::stringstream list(value);
      for (std::string n; std::getline(list, n, ',');) {
        o.hallJobs.push_back(std::atoi(n.c_str()));
      }
    } else if (takeValue(arg, "--hall-bench", value)) {
      o.hallBench = value;
    } else if (arg == "--fresh-soup") {
      o.freshSoup = true;
    } else if (takeValue(arg, "--binary", value)) {
      o.binary = value;
    } else {
      std::cerr << "unknown option " << arg << "\n";
      std::exit(2);
    }
  }
  return o;
}

void progress(const std::string& text) {
  std::cerr << "  " << text << std::endl;
}

std::string machine() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string model = "unknown CPU";
  for (std::string line; std::getline(cpuinfo, line);) {
    if (line.rfind("model name", 0) == 0) {
      model = line.substr(line.find(':') + 2);
      break;
    }
  }
  utsname system{};
  ::uname(&system);
  return model + ", " + std::to_string(std::thread::hardware_concurrency()) +
         " cores, " + system.sysname + " " + system.release;
}

// Keeps the medians of the Google Benchmark runs while showing them as the
// console reporter does.
class KeepingReporter final : public benchmark::ConsoleReporter {
 public:
  KeepingReporter()
      : ConsoleReporter(::isatty(STDERR_FILENO) == 1 ? OO_Defaults : OO_None) {
    SetOutputStream(&std::cerr);
    SetErrorStream(&std::cerr);
  }
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool median =
          run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type == Run::RT_Iteration || median) {
        // "EvolveStep/repeats:5/real_time" is kept as
        // "EvolveStep/real_time".
        std::string name = run.run_name.str();
        const std::size_t repeats = name.find("/repeats:");
        if (repeats != std::string::npos) {
          const std::size_t end = name.find('/', repeats + 1);
          name.erase(repeats, end == std::string::npos ? std::string::npos
                                                       : end - repeats);
        }
        // Nanoseconds, whatever unit the benchmark reports in.
        times_[name] = run.GetAdjustedRealTime() /
                       benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
      }
    }
  }
  // Returns the time in nanoseconds, or -1 when the benchmark did not run.
  double nanos(const std::string& name) const {
    const auto it = times_.find(name);
    return it == times_.end() ? -1 : it->second;
  }

 private:
  std::map<std::string, double> times_;
};

struct Row {
  std::string part;
  std::string what;
  std::string measured;
  std::string target;
  std::string verdict;
};

std::string format(const char* pattern, double value) {
  char text[64];
  std::snprintf(text, sizeof text, pattern, value);
  return text;
}

std::string verdict(bool pass) { return pass ? "pass" : "FAIL"; }

// The first three fields of /proc/loadavg.
std::string loadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string one, five, fifteen;
  in >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const Options options = parseOptions(argc, argv);
  std::vector<Row> rows;
  std::vector<std::string> notes;

  if (options.parts.count("step") || options.parts.count("draw")) {
    quillora::bench::registerMicroBenchmarks();
    std::string filter;
    if (options.parts.count("step")) filter += "EvolveStep|RecordWin";
    if (options.parts.count("draw")) {
      filter += std::string(filter.empty() ? "" : "|") + "DrawSoup";
    }
    KeepingReporter reporter;
    std::cerr << "Breeding steps and soup draws (Google Benchmark):\n";
    benchmark::RunSpecifiedBenchmarks(&reporter, filter);
    const double evolve = reporter.nanos("EvolveStep/real_time") / 1e3;
    if (evolve >= 0) {
      rows.push_back({"2", "breeding step (evolveStep), 77 x 21, warm files",
                      format("%.1f us", evolve), "< 200 us",
                      verdict(evolve < 200)});
    }
    const double record = reporter.nanos("RecordWin/real_time") / 1e3;
    if (record >= 0) {
      rows.push_back({"2", "win record (recordWin), same soup",
                      format("%.1f us", record), "", ""});
    }
    for (const char* size : {"77/21", "200/200"}) {
      const std::string label =
          std::string(size) == "77/21" ? "77 x 21" : "200 x 200";
      const double files = reporter.nanos(std::string("DrawSoupFromFiles/") +
                                          size + "/real_time") /
                           1e6;
      const double cache = reporter.nanos(std::string("DrawSoupFromCache/") +
                                          size + "/real_time") /
                           1e6;
      if (files >= 0) {
        const bool small = label == "77 x 21";
        rows.push_back({"3", "full soup draw from the files, " + label,
                        format("%.2f ms", files), small ? "< 20 ms" : "",
                        small ? verdict(files < 20) : ""});
      }
      if (cache >= 0) {
        rows.push_back({"3", "full soup draw from the cache, " + label,
                        format("%.3f ms", cache), "", ""});
      }
    }
  }

  if (options.parts.count("scaling")) {
    ScalingOptions scaling;
    if (options.quick) {
      scaling.sizes = {10, 77, 200};
      scaling.rounds = 3;
      scaling.iterations = 5000;
      scaling.battleIterations = 300;
    }
    if (options.rounds > 0) scaling.rounds = options.rounds;
    if (options.iterations > 0) scaling.iterations = options.iterations;
    if (!options.sizes.empty()) scaling.sizes = options.sizes;
    scaling.firstWarrior =
        std::string(QUILLORA_SOURCE_DIR) + "/nanotest/imp.red";
    scaling.secondWarrior =
        std::string(QUILLORA_SOURCE_DIR) + "/nanotest/pebble.red";
    std::cerr << "Iteration cost by soup size:\n";
    const auto results =
        quillora::bench::measureIterationScaling(scaling, progress);
    using quillora::bench::ScalingMode;
    for (const ScalingMode mode :
         {ScalingMode::kFixedBattle, ScalingMode::kCannedHeadless,
          ScalingMode::kCannedShown}) {
      const bool fixed = mode == ScalingMode::kFixedBattle;
      double base = -1;
      const quillora::bench::ScalingResult* last = nullptr;
      for (const auto& r : results) {
        if (r.mode == mode) last = &r;
      }
      for (const auto& r : results) {
        if (r.mode != mode) continue;
        if (base < 0) base = r.median();
        const std::string size =
            std::to_string(r.xsize) + " x " + std::to_string(r.ysize);
        const double change = r.median() / base - 1;
        const bool isLast = &r == last;
        const std::string what =
            fixed ? "iteration, headless, real pmars, one fixed battle, "
            : mode == ScalingMode::kCannedHeadless
                ? "own cost of an iteration (canned simulator), headless, "
                : "own cost of an iteration (canned simulator), shown, ";
        std::string result =
            format("%.0f us", r.median()) +
            (r.median() == base ? "" : format(" (%+.1f %%)", change * 100));
        if (fixed) {
          result += format("; in the shell %.0f us", r.medianShell());
          result += format(", the rest %.0f us", r.median() - r.medianShell());
        } else {
          result += format("; CPU user %.0f", r.medianUser()) +
                    format(" + system %.0f us", r.medianSystem());
        }
        rows.push_back({"4", what + size, result,
                        fixed && isLast ? "within 10 %" : "",
                        fixed && isLast ? verdict(change <= 0.10) : ""});
      }
    }
    notes.push_back(
        "4: the program's run loop (evolutionRun) in the benchmark's process "
        "on completely filled soups written out (syncfs) beforehand, sizes "
        "and kinds of run alternating, median of " +
        std::to_string(scaling.rounds) +
        " runs per size and kind. \"Real pmars, one fixed battle\": " +
        std::to_string(scaling.battleIterations) +
        " iterations whose battle is always nanotest/imp.red against "
        "nanotest/pebble.red with the default options, run by pmars through "
        "/bin/sh, so that every soup pays the same battles; \"the rest\" is "
        "the iteration outside the shell. \"Canned simulator\": " +
        std::to_string(scaling.iterations) +
        " iterations whose shell writes a canned pmars score file at once, "
        "so that only the program's own work is timed; \"shown\" draws into "
        "a grid console.");
  }

  if (options.parts.count("headline")) {
    HeadlineOptions headline;
    headline.binary = options.binary;
    headline.cacheDirectory =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().string() +
        "/evolved-77x21";
    if (options.freshSoup) std::filesystem::remove_all(headline.cacheDirectory);
    if (options.quick) {
      headline.slices = 10;
      headline.sliceSeconds = 1;
    }
    if (options.slices > 0) headline.slices = options.slices;
    if (options.sliceSeconds > 0) headline.sliceSeconds = options.sliceSeconds;
    std::cerr << "Headless run against bare battles:\n";
    const auto result = quillora::bench::measureHeadline(headline, progress);
    const double run = result.iterationsPerSecond();
    const double shellRun = result.shellIterationsPerSecond();
    const double simulation = result.simulationBattlesPerSecond();
    rows.push_back({"1",
                    "headless run, 77 x 21, filled, displaysoup no, resident "
                    "pmars (default)",
                    format("%.1f iterations/s", run), "", ""});
    rows.push_back({"1", "the same with --shell-battles (every battle via sh)",
                    format("%.1f iterations/s", shellRun), "", ""});
    rows.push_back(
        {"1",
         "bare battles: the same pmars argument lists on the same warriors, "
         "direct exec",
         format("%.1f battles/s", result.directBattlesPerSecond()) + " (" +
             std::to_string(result.inexactBattles()) + " of " +
             std::to_string(result.battles()) + " met a later warrior)",
         "", ""});
    rows.push_back(
        {"1", "the same bare battles via /bin/sh -c (their command lines)",
         format("%.1f battles/s", result.battlesPerSecond()), "", ""});
    rows.push_back(
        {"1", "simulation alone: (-r 1000 minus -r 1) / 999 per round x rounds",
         format("%.1f battles/s", simulation) + " (" +
             std::to_string(result.sampledBattles()) + " sampled)",
         "", ""});
    rows.push_back(
        {"1",
         "a sampled battle of one round (-r 1): direct exec / resident server",
         format("%.3f ms", result.directOneRoundMillis()) +
             format(" / %.3f ms", result.serverOneRoundMillis()),
         "", ""});
    rows.push_back({"1", "ratio run / --shell-battles run",
                    format("%.2f", run / shellRun), ">= 2",
                    verdict(run / shellRun >= 2)});
    rows.push_back({"1", "ratio run / simulation alone",
                    format("%.3f", run / simulation), ">= 0.75",
                    verdict(run / simulation >= 0.75)});
    rows.push_back({"1", "ratio run / bare direct-exec battles",
                    format("%.3f", result.ratio()) +
                        format(" (slices %.3f", result.lowestSliceRatio()) +
                        format(" .. %.3f", result.highestSliceRatio()) +
                        format(", median %.3f)", result.medianSliceRatio()),
                    "", ""});
    rows.push_back(
        {"1", "same run loop in this process, real pmars: time in the shell",
         format("%.2f ms/iteration", result.inProcessShellMillis), "", ""});
    rows.push_back({"1",
                    "same run loop in this process, real pmars: all the rest",
                    format("%.0f us/iteration", result.inProcessOwnMicros) +
                        format(" (CPU %.0f us)", result.inProcessCpuMicros),
                    "", ""});

    notes.push_back(
        "1: the real quillora binary in a temporary directory (default "
        "quillora.ini but displaysoup no; the soup filled and then evolved "
        "by " +
        std::to_string(headline.evolveIterations) +
        " iterations of the program's run loop with the real pmars, so that "
        "battles no longer lengthen as it evolves" +
        (result.soupFromCache ? ", kept from an earlier invocation" : "") +
        "), started once; after its first report line and " +
        format("%.0f", headline.settleSeconds) + " s more, " +
        std::to_string(headline.slices) + " slices of " +
        format("%.0f", headline.sliceSeconds) +
        " s: its report lines counted on stdout, then the program paused "
        "(SIGSTOP to its process group; its resident pmars has a group of "
        "its own and only finishes the battle under way) and the battles of "
        "that slice's report lines fought again in order on the same "
        "warriors, back to back and each timed: by direct exec of "
        "/usr/local/bin/pmars with the program's argument list, and through "
        "SystemShell (/bin/sh -c) as the command lines, e.g. `" +
        result.battleCommandExample +
        "`, the order of the two alternating from slice to slice, in a copy "
        "of the soup taken before the program started whose losers' files "
        "take their new content from the program's soup after their battle "
        "(a cell that lost twice in a slice holds its last child from its "
        "first loss on: the battles it fights in between are counted as "
        "meeting a later warrior); 8 battles a slice also fought with -r "
        "1000 and -r 1, untimed for the other rates, for the simulation "
        "alone, and with -r 1 on a resident server of the harness; then the "
        "same program with --shell-battles, started at the "
        "same time on its own copy of the same soup and paused meanwhile, "
        "ran for a slice of the same length and was paused again, its "
        "report lines counted the same way; then the first program resumed; "
        "both stopped at the end by deleting their DeleteMe; pmars's stderr "
        "to /dev/null on the bare side; rates from the totals; the "
        "in-process rows run the same loop in the harness with the real "
        "shell (the shell path), timing SystemShell::run apart from the "
        "rest.");
  }

  if (options.parts.count("jobs")) {
    quillora::bench::JobsOptions jobs;
    jobs.binary = options.binary;
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    for (const int n : {1, 2, 4, 8, 14}) {
      if (n == 1 || n <= cores) jobs.jobs.push_back(n);
    }
    if (options.quick) {
      jobs.rounds = 1;
      jobs.sliceSeconds = 2;
      jobs.evolveFights = 5000;
    }
    std::cerr << "Fights per second by battles in flight:\n";
    const std::string loadBefore = loadAverage();
    const auto rates = quillora::bench::measureJobsScaling(jobs, progress);
    const std::string loadAfter = loadAverage();
    const double single = rates.front().fightsPerSecond();
    for (const auto& r : rates) {
      const double efficiency = r.fightsPerSecond() / (r.jobs * single);
      const bool target = r.jobs == 14;
      rows.push_back(
          {"5", "headless run, 77 x 21, -j " + std::to_string(r.jobs),
           format("%.0f fights/s", r.fightsPerSecond()) +
               format(", efficiency %.2f", efficiency),
           target ? ">= 0.85" : "", target ? verdict(efficiency >= 0.85) : ""});
    }
    notes.push_back(
        "5: the real quillora binary with -j N (default quillora.ini but "
        "displaysoup no) on copies of one default soup filled and evolved "
        "beforehand by " +
        std::to_string(jobs.evolveFights) + " fights of -j 14; " +
        std::to_string(jobs.rounds) +
        " rounds over every N in turn, each a fresh start counted for " +
        format("%.0f s", jobs.sliceSeconds) + " after its first reports and " +
        format("%.0f s", jobs.settleSeconds) +
        " more; efficiency is the rate / (N x the rate at -j 1); load "
        "average before " +
        loadBefore + ", after " + loadAfter + ".");
  }

  if (options.parts.count("hall")) {
    const std::string loadBefore = loadAverage();
    std::string against;
    for (const int n : options.hallJobs) {
      quillora::bench::HallRateOptions hall;
      hall.jobs = n;
      hall.hallBench = options.hallBench;
      if (options.quick) {
        hall.slices = 4;
        hall.sliceSeconds = 3;
        hall.warmSeconds = 10;
      }
      if (options.slices > 0) hall.slices = options.slices;
      if (options.sliceSeconds > 0) hall.sliceSeconds = options.sliceSeconds;
      std::cerr << "Evolution at -j " << n
                << " with the hall of fame on and off:\n";
      const auto result = quillora::bench::measureHallRate(hall, progress);
      against = result.against;
      using quillora::bench::HallKind;
      const std::string at = "run loop, 77 x 21, -j " + std::to_string(n);
      rows.push_back(
          {"5", at + ", hall off",
           format("%.1f fights/s", result.fightsPerSecond(HallKind::kOff)), "",
           ""});
      rows.push_back(
          {"5", at + ", hall against " + against,
           format("%.1f fights/s", result.fightsPerSecond(HallKind::kBroad)) +
               ", " +
               format("%.0f", result.examinedPerMinute(HallKind::kBroad)) +
               " candidates examined a minute (hall of " +
               std::to_string(result.hallWarriors) + ", best " +
               format("%.1f", result.hallBest) + ")",
           "", ""});
      rows.push_back(
          {"5", at + ", hall as before (nanotest, through the shell)",
           format("%.1f fights/s", result.fightsPerSecond(HallKind::kBefore)) +
               ", " +
               format("%.0f", result.examinedPerMinute(HallKind::kBefore)) +
               " candidates examined a minute",
           "", ""});
      const double examined = result.examinedPerMinute(HallKind::kBroad) /
                              result.examinedPerMinute(HallKind::kBefore);
      rows.push_back({"5", at + ", candidates examined, broad / before",
                      format("%.2f", examined), ">= 1",
                      verdict(examined >= 1)});
      rows.push_back(
          {"5", at + ", ratio hall on / hall off",
           format("%.3f", result.ratio()) + " (medians " +
               format("%.3f",
                      result.medianFightsPerSecond(HallKind::kBroad) /
                          result.medianFightsPerSecond(HallKind::kOff)) +
               ")",
           ">= 0.9", verdict(result.ratio() >= 0.9)});
    }
    quillora::bench::HallRateOptions shown;
    if (options.quick) {
      shown.slices = 4;
      shown.sliceSeconds = 3;
    }
    if (options.slices > 0) shown.slices = options.slices;
    if (options.sliceSeconds > 0) shown.sliceSeconds = options.sliceSeconds;
    notes.push_back(
        "5: the program's run loop in this process (default settings but "
        "displaysoup no, a 77 x 21 soup filled and evolved by " +
        std::to_string(shown.evolveFights) +
        " fights first, battles on resident pmars servers) at each -j, " +
        std::to_string(shown.slices) + " slices of " +
        format("%.0f", shown.sliceSeconds) +
        " s in the order broad, off, before, before, off, broad, ..., each "
        "slice one run ended by its observer; with the broad hall, a "
        "HallKeeper measures on its own thread and its own resident server "
        "against " +
        against +
        ", racing each candidate once the hall is full; as before, one "
        "measures against nanotest/ through the shell; a candidate examined "
        "is one the hall measured or found measured; load average before " +
        loadBefore + ", after " + loadAverage() + ".");
  }

  if (options.parts.count("screen")) {
    quillora::bench::HallScreenOptions screen;
    screen.hallBench = options.hallBench;
    if (options.quick) {
      screen.candidates = 40;
      screen.evolveFights = 5000;
    }
    std::cerr << "The hall's first pass against its whole set:\n";
    const auto r = quillora::bench::measureHallScreen(screen, progress);
    rows.push_back(
        {"6", "hall race: warriors dropped that would have entered",
         std::to_string(r.dropped) + " of " + std::to_string(r.screenedOut) +
             " dropped (" + std::to_string(r.candidates) +
             " candidates, whole score above the partial one by at most " +
             format("%.1f", r.maxGap) + "); final hall " +
             std::to_string(r.sameMembers) + " of " +
             std::to_string(r.hallSize) + " as without the race; " +
             std::to_string(r.mismatched) + " whole scores differ",
         "0", verdict(r.dropped == 0 && r.mismatched == 0)});
    notes.push_back(
        "6: a 77 x 21 soup filled and evolved by " +
        std::to_string(screen.evolveFights) +
        " fights at -j 8; its distinct warriors in a fixed random order, each "
        "measured against " +
        r.against + ", fed in turn to a hall of " + std::to_string(r.hallSize) +
        " kept exactly and to one that races each against its weakest "
        "member on the hall's own meter.");
  }

#ifdef NDEBUG
  const char* const build = "Release build";
#else
  const char* const build = "Debug build, not representative";
#endif
  std::cout << "\nMachine: " << machine() << "; " << build << ".\n\n";
  std::cout << "| # | measurement | result | target | |\n";
  std::cout << "|---|---|---|---|---|\n";
  std::stable_sort(rows.begin(), rows.end(),
                   [](const Row& a, const Row& b) { return a.part < b.part; });
  for (const Row& r : rows) {
    std::cout << "| " << r.part << " | " << r.what << " | " << r.measured
              << " | " << r.target << " | " << r.verdict << " |\n";
  }
  std::cout << "\n";
  for (const std::string& n : notes) std::cout << "- " << n << "\n";
  return 0;
}
