// step and draw: one breeding step and one win record on a filled soup, and
// a full soup draw from the files and from the display cache, each timed by
// Google Benchmark.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "battle/win_record.h"
#include "bench.h"
#include "bench_soup.h"
#include "display/soup_display.h"
#include "engine/evolve_step.h"
#include "platform/mersenne_random.h"
#include "soup/cell_naming.h"
#include "soup/soup_temp_files.h"
#include "testing/fake_console.h"
#include "testing/temp_dir.h"

namespace quillora::bench {
namespace {

constexpr int kRepetitions = 5;
constexpr std::size_t kFights = 4096;  // drawn beforehand, used in turn
constexpr double kEvolveStepTargetMicros = 200;
constexpr double kSmallDrawTargetMillis = 20;
constexpr std::pair<int, int> kStepSoup{77, 21};
// The first entry is the one whose draw from the files is held to kSmallDrawTargetMillis.
constexpr std::pair<int, int> kDrawSoups[] = {{77, 21}, {200, 200}};

// A filled soup in a temporary directory, its soupdir an absolute path so
// that the current directory does not matter.
struct PreparedSoup {
  TempDir dir;
  Context ctx;
};

// Makes the soup on the first request for its size and returns the same one afterwards. kStepSoup
// equals the first of kDrawSoups, so steps and draws measured in one process share that soup and
// its context.
PreparedSoup& preparedSoup(std::pair<int, int> size) {
  static std::map<std::pair<int, int>, std::unique_ptr<PreparedSoup>> soups;
  std::unique_ptr<PreparedSoup>& soup = soups[size];
  if (!soup) {
    soup = std::make_unique<PreparedSoup>();
    Settings s = benchSettings(size.first, size.second, true);
    // Set before benchContext, because the context is made from these settings.
    s.soupdir = soup->dir.path() + "/soup";
    soup->ctx = benchContext(s);
    fillSoup(soup->ctx, 7);
  }
  return *soup;
}

std::string sizeText(std::pair<int, int> size) {
  return std::to_string(size.first) + " x " + std::to_string(size.second);
}

// A winner cell and its loser neighbour, as the run loop picks them.
struct Fight {
  std::string winnerName;
  std::string winnerPath;
  std::string loserName;
  std::string loserPath;
};

// Depends only on the fixed seed and the context, so repeated runs time the same list of fights.
std::vector<Fight> randomFights(const Context& ctx) {
  MersenneRandom random;
  random.seed(11);
  const int xsize = static_cast<int>(ctx.settings.xsize);
  const int ysize = static_cast<int>(ctx.settings.ysize);
  std::vector<Fight> fights;
  for (std::size_t i = 0; i < kFights; ++i) {
    // Cells count from 1: with 77 columns a draw of 0.5 gives 38.5, cut to 38, plus 1 is column
    // 39.
    const int x = static_cast<int>(random.next() * xsize) + 1;
    const int y = static_cast<int>(random.next() * ysize) + 1;
    // Takes its draws from the same generator, so changing the order of x, y and neighbour would
    // change every later fight.
    const CellPos n = randomNeighbour(ctx, random, x, y);
    fights.push_back({cellFileName(ctx, x, y), cellPath(ctx, x, y),
                      cellFileName(ctx, n.x, n.y), cellPath(ctx, n.x, n.y)});
  }
  return fights;
}

// Keeps the median of one benchmark's repetitions while showing them as the
// console reporter does.
class MedianReporter final : public benchmark::ConsoleReporter {
 public:
  // Colour and the other default output options are used only when standard error is a terminal; a
  // redirected log gets plain text.
  MedianReporter()
      : ConsoleReporter(::isatty(STDERR_FILENO) == 1 ? OO_Defaults : OO_None) {
    SetOutputStream(&std::cerr);
    SetErrorStream(&std::cerr);
  }
  // Google Benchmark passes the aggregates here as separate runs, such as mean and median. The
  // base class prints them all, and only a median without an error is kept.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (!run.error_occurred && run.run_type == Run::RT_Aggregate &&
          run.aggregate_name == "median") {
        // The adjusted time is in the run's own unit, and the multiplier is units per second: 150
        // us / 1e6 is 0.00015 s.
        seconds_ = run.GetAdjustedRealTime() /
                   benchmark::GetTimeUnitMultiplier(run.time_unit);
      }
    }
  }
  double seconds() const { return seconds_; }

 private:
  // Stays negative when no median arrives, which callers take as a failed measurement.
  double seconds_ = -1;
};

// The median real time of one iteration of body over kRepetitions runs, in
// seconds; -1 when it failed. name contains no pattern characters.
double medianSeconds(const std::string& name,
                     std::function<void(benchmark::State&)> body,
                     benchmark::TimeUnit unit) {
  benchmark::RegisterBenchmark(name.c_str(), std::move(body))
      ->UseRealTime()
      ->Repetitions(kRepetitions)
      ->ReportAggregatesOnly(true)
      ->Unit(unit);
  MedianReporter reporter;
  // The instance's name goes on with its settings: "EvolveStep/repeats:5/...".
  benchmark::RunSpecifiedBenchmarks(&reporter, "^" + name + "/");
  // Removes the finished benchmark so that the next call starts from an empty registry. It also
  // drops the stored body, which refers to local variables of the caller.
  benchmark::ClearRegisteredBenchmarks();
  return reporter.seconds();
}

std::string note(const char* what) {
  return std::string(what) + ", Google Benchmark's median real time of " +
         std::to_string(kRepetitions) + " repetitions, on soups filled with " +
         "random warriors beforehand and written out";
}

}  // namespace

Report measureSteps(const BenchOptions&) {
  PreparedSoup& soup = preparedSoup(kStepSoup);
  const std::vector<Fight> fights = randomFights(soup.ctx);
  // Capturing by reference works because medianSeconds runs the body to its end before it returns.
  // The generator is seeded inside the body, so each repetition starts from the same point.
  const auto steps = [&](benchmark::State& state) {
    DiskCells disk(soupFilePath(soup.ctx, kChildTempName));
    MersenneRandom random;
    random.seed(3);
    std::size_t i = 0;
    for (auto _ : state) {
      const Fight& f = fights[i++ % kFights];
      EvolveResult child = evolveStep(soup.ctx, random, disk, f.winnerName,
                                      f.winnerPath, f.loserName, f.loserPath);
      benchmark::DoNotOptimize(child);
    }
  };
  const auto records = [&](benchmark::State& state) {
    DiskCells disk(soupFilePath(soup.ctx, kWinnerTempName));
    std::size_t i = 0;
    for (auto _ : state) {
      recordWin(disk, fights[i++ % kFights].winnerPath, 130);
    }
  };
  // Seconds to microseconds. A failure's -1 becomes -1e6, still negative, so the tests below work
  // on the scaled value.
  const double evolve =
      medianSeconds("EvolveStep", steps, benchmark::kMicrosecond) * 1e6;
  const double record =
      medianSeconds("RecordWin", records, benchmark::kMicrosecond) * 1e6;
  Report report;
  // A failed measurement leaves its row out rather than reporting a false time.
  if (evolve >= 0) {
    report.rows.push_back(
        {"breeding step (evolveStep), " + sizeText(kStepSoup) + ", warm files",
         format("%.1f us", evolve),
         format("< %.0f us", kEvolveStepTargetMicros),
         evolve < kEvolveStepTargetMicros});
  }
  if (record >= 0) {
    report.rows.push_back(
        {"win record (recordWin), same soup", format("%.1f us", record)});
  }
  // The temporary string lives until the end of this full expression, and note copies its text
  // before then.
  report.note = note(("the winner and loser of " + std::to_string(kFights) +
                      " fights drawn as the run loop draws them, taken in turn")
                         .c_str());
  return report;
}

Report measureDraws(const BenchOptions&) {
  // Timed from the files for every size first, then from the cache.
  std::map<std::pair<bool, std::pair<int, int>>, double> millis;
  for (const bool fromFiles : {true, false}) {
    for (const std::pair<int, int>& size : kDrawSoups) {
      PreparedSoup& soup = preparedSoup(size);
      // Underscores and an x join the parts because medianSeconds puts the name into a pattern and
      // expects a slash right after it.
      const std::string name =
          std::string(fromFiles ? "DrawSoupFromFiles_" : "DrawSoupFromCache_") +
          std::to_string(size.first) + "x" + std::to_string(size.second);
      const auto draws = [&](benchmark::State& state) {
        // Room for the soup and a margin: 77 x 21 gives a console of 24 by 79.
        FakeConsole console(size.second + 3, size.first + 2);
        // An untimed draw from the files comes first, so the cached variant starts with a cache
        // that matches this soup.
        soup.ctx.cacheValid = false;
        drawSoup(soup.ctx, soup.ctx, console);
        if (!soup.ctx.soupHasWarriors)
          state.SkipWithError("the soup drew empty");
        for (auto _ : state) {
          if (fromFiles) soup.ctx.cacheValid = false;
          drawSoup(soup.ctx, soup.ctx, console);
        }
      };
      // Seconds to milliseconds; a failure stays negative and is skipped when the rows are made.
      millis[{fromFiles, size}] =
          medianSeconds(name, draws, benchmark::kMillisecond) * 1e3;
    }
  }
  Report report;
  // The rows go size by size, files before cache, unlike the order of measuring, which is why the
  // results wait in a map.
  for (const std::pair<int, int>& size : kDrawSoups) {
    for (const bool fromFiles : {true, false}) {
      const double ms = millis[{fromFiles, size}];
      if (ms < 0) continue;
      // Only the smaller soup's draw from the files has a target; the other rows carry no verdict.
      const bool target = fromFiles && size == kDrawSoups[0];
      report.rows.push_back(
          {std::string("full soup draw from the ") +
               (fromFiles ? "files, " : "cache, ") + sizeText(size),
           format(fromFiles ? "%.2f ms" : "%.3f ms", ms),
           target ? format("< %.0f ms", kSmallDrawTargetMillis) : "",
           target ? std::optional<bool>(ms < kSmallDrawTargetMillis)
                  : std::nullopt});
    }
  }
  report.note = note("into a fake console of the soup's size");
  return report;
}

}  // namespace quillora::bench
