/*
 * Hands Google Benchmark three bodies that do their preparation before the timed loop, so that the
 * loop holds little beyond the step itself. Registration only stores the bodies; soups and fights
 * are made when a body runs. Soups are shared by size, so both step benchmarks and the 77 x 21
 * draws work on the same files and the same context, and each finds what the one before it left
 * there.
 */
#include "micro_benchmarks.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "battle/win_record.h"
#include "bench_soup.h"
#include "display/soup_display.h"
#include "engine/evolve_step.h"
#include "grid_console.h"
#include "platform/mersenne_random.h"
#include "soup/cell_naming.h"
#include "soup/soup_temp_files.h"
#include "testing/temp_dir.h"

namespace quillora::bench {
namespace {

// A filled soup in a temporary directory, its soupdir an absolute path so
// that the current directory does not matter.
struct PreparedSoup {
  TempDir dir;
  Context ctx;
};

// The map owns one soup per size until the process exits and nothing is erased, so the returned
// reference stays valid. Callers share the context, including its cache flag.
PreparedSoup& preparedSoup(int xsize, int ysize) {
  static std::map<std::pair<int, int>, std::unique_ptr<PreparedSoup>> soups;
  std::unique_ptr<PreparedSoup>& soup = soups[{xsize, ysize}];
  if (!soup) {
    soup = std::make_unique<PreparedSoup>();
    Settings s = benchSettings(xsize, ysize, true);
    // Must come before benchContext, which builds the context from these settings.
    s.soupdir = soup->dir.path() + "/soup";
    soup->ctx = benchContext(s);
    fillSoup(soup->ctx, 7);
  }
  return *soup;
}

// A winner cell and its loser neighbour, as the run loop picks them.
struct Fight {
  std::string winnerName;
  std::string winnerPath;
  std::string loserName;
  std::string loserPath;
};

// The fixed seed gives every run the same fights for a given soup size. Drawing them here keeps
// the choice of cells and the building of paths out of the timed loops.
std::vector<Fight> randomFights(const Context& ctx, std::size_t count) {
  MersenneRandom random;
  random.seed(11);
  const int xsize = static_cast<int>(ctx.settings.xsize);
  const int ysize = static_cast<int>(ctx.settings.ysize);
  std::vector<Fight> fights;
  for (std::size_t i = 0; i < count; ++i) {
    const int x = static_cast<int>(random.next() * xsize) + 1;
    const int y = static_cast<int>(random.next() * ysize) + 1;
    const CellPos n = randomNeighbour(ctx, random, x, y);
    fights.push_back({cellFileName(ctx, x, y), cellPath(ctx, x, y),
                      cellFileName(ctx, n.x, n.y), cellPath(ctx, n.x, n.y)});
  }
  return fights;
}

// The loops wrap round at this count: iteration 4096 takes fight 0 again.
constexpr std::size_t kFights = 4096;

// Google Benchmark may call this more than once while it looks for an iteration count; each call
// starts again at fight 0 and seed 3.
void evolveStepBenchmark(benchmark::State& state) {
  PreparedSoup& soup = preparedSoup(77, 21);
  const std::vector<Fight> fights = randomFights(soup.ctx, kFights);
  MersenneRandom random;
  random.seed(3);
  DiskCells disk(soupFilePath(soup.ctx, kChildTempName));
  std::size_t i = 0;
  for (auto _ : state) {
    const Fight& f = fights[i++ % kFights];
    EvolveResult child = evolveStep(soup.ctx, random, disk, f.winnerName,
                                    f.winnerPath, f.loserName, f.loserPath);
    benchmark::DoNotOptimize(child);
  }
}

void recordWinBenchmark(benchmark::State& state) {
  PreparedSoup& soup = preparedSoup(77, 21);
  const std::vector<Fight> fights = randomFights(soup.ctx, kFights);
  DiskCells disk(soupFilePath(soup.ctx, kWinnerTempName));
  std::size_t i = 0;
  for (auto _ : state) {
    recordWin(disk, fights[i++ % kFights].winnerPath, 130);
  }
}

// The first draw is untimed. It sets soupHasWarriors for the check and leaves the cache ready for
// the cached variant; after SkipWithError the timed loop runs no iterations.
void drawBenchmark(benchmark::State& state, bool fromFiles) {
  const int xsize = static_cast<int>(state.range(0));
  const int ysize = static_cast<int>(state.range(1));
  PreparedSoup& soup = preparedSoup(xsize, ysize);
  GridConsole console(ysize + 3, xsize + 2);
  soup.ctx.cacheValid = false;
  drawSoup(soup.ctx, soup.ctx, console);
  if (!soup.ctx.soupHasWarriors) state.SkipWithError("the soup drew empty");
  for (auto _ : state) {
    // The previous draw may have made the cache valid again, so the flag has to be cleared in
    // every iteration.
    if (fromFiles) soup.ctx.cacheValid = false;
    drawSoup(soup.ctx, soup.ctx, console);
  }
  benchmark::DoNotOptimize(console.printed());
}

// Real time also counts waiting for the disk, which CPU time would leave out.
void applyRunSettings(benchmark::internal::Benchmark* b) {
  b->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
}

}  // namespace

void registerMicroBenchmarks() {
  applyRunSettings(
      benchmark::RegisterBenchmark(kEvolveStepBenchmark, evolveStepBenchmark)
          ->Unit(benchmark::kMicrosecond));
  applyRunSettings(
      benchmark::RegisterBenchmark(kRecordWinBenchmark, recordWinBenchmark)
          ->Unit(benchmark::kMicrosecond));
  // The lambda captures fromFiles by value because it runs long after this loop has ended.
  for (const bool fromFiles : {true, false}) {
    applyRunSettings(
        benchmark::RegisterBenchmark(
            fromFiles ? kDrawFromFilesBenchmark : kDrawFromCacheBenchmark,
            [fromFiles](benchmark::State& state) {
              drawBenchmark(state, fromFiles);
            })
            ->Args({77, 21})
            ->Args({200, 200})
            ->Unit(benchmark::kMillisecond));
  }
}

}  // namespace quillora::bench
