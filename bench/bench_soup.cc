/*
 * Prepares a soup on disk and drives the program's run loop over it. Settings are built, validated
 * and turned into a Context first; filling and evolving both work from that Context, and filling
 * comes before evolving. The remaining helpers keep outside effects away from a measurement, by
 * flushing pending writes and silencing standard error.
 */
#include "bench_soup.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <thread>
#include <vector>

#include "control/evolution_run.h"
#include "control/fight_limit.h"
#include "control/run_battles.h"
#include "engine/random_warrior.h"
#include "platform/mersenne_random.h"
#include "platform/system_clock.h"
#include "settings/settings_validation.h"
#include "soup/cell_naming.h"
#include "testing/null_console.h"

namespace quillora::bench {

Clock::time_point Clock::now() {
  SystemClock clock;
  return time_point(duration(clock.nowMicros()));
}

double secondsBetween(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

Settings benchSettings(int xsize, int ysize, bool displaysoup) {
  Settings s;
  s.xsize = static_cast<float>(xsize);
  s.ysize = static_cast<float>(ysize);
  s.displaysoup = displaysoup ? 1 : 0;
  return s;
}

Context benchContext(const Settings& settings) {
  Context ctx;
  ctx.settings = settings;
  NullConsole quiet;
  // Validation works on the Context's own copy, so the caller's settings stay as they were; the
  // derived values are computed only from settings that passed.
  if (!validateSettings(ctx.settings, quiet)) {
    throw std::runtime_error("benchmark settings fail validation");
  }
  computeDerivedValues(ctx);
  return ctx;
}

void fillSoup(const Context& ctx, unsigned seed) {
  std::filesystem::create_directories(ctx.settings.soupdir);
  const int xsize = static_cast<int>(ctx.settings.xsize);
  const int ysize = static_cast<int>(ctx.settings.ysize);
  // hardware_concurrency may return 0 when the count is unknown, which the clamp turns into 1.
  const int threads = ysize < 64
                          ? 1
                          : static_cast<int>(std::clamp(
                                std::thread::hardware_concurrency(), 1u, 8u));
  // Each thread fills every threads-th row with its own generator. A new
  // warrior is written to a temporary file in the soup directory and renamed
  // into its cell; each thread gets a directory of its own for that file.
  auto fillRows = [&](int first) {
    Context own = ctx;
    // Only the copy's soupdir is changed; the cell paths below still come from ctx, so the
    // warriors land in the real soup. Being inside the soup directory keeps the temporary file on
    // the same file system, as a rename needs.
    own.settings.soupdir += "/fill" + std::to_string(first) + ".tmp";
    std::filesystem::create_directory(own.settings.soupdir);
    MersenneRandom random;
    random.seed(seed + static_cast<unsigned>(first));
    // With 8 threads, first = 2 fills rows 3, 11, 19 and so on, so no two threads share a row. As
    // the generators are seeded by first, the same seed gives a different soup with another number
    // of threads.
    for (int y = first + 1; y <= ysize; y += threads) {
      for (int x = 1; x <= xsize; ++x) {
        writeRandomWarrior(
            own, random,
            CellFile{x, y, cellFileName(ctx, x, y), cellPath(ctx, x, y)});
      }
    }
    std::filesystem::remove_all(own.settings.soupdir);
  };
  std::vector<std::thread> workers;
  for (int t = 1; t < threads; ++t) workers.emplace_back(fillRows, t);
  fillRows(0);
  // The workers use this function's locals by reference and must end before it returns, and before
  // the sync, which has to cover their files.
  for (std::thread& w : workers) w.join();
  syncFileSystem(ctx.settings.soupdir);
}

void evolve(Context& ctx, Console& console, Shell& shell, RandomSource& random,
            RunObserver& observer) {
  RunOptions run;
  run.observer = &observer;
  if (evolutionRun(ctx, console, random,
                   *runBattlesFor(ctx, shell, nullptr, {}), run)
          .end != RunEnd::kStopFileGone) {
    throw std::runtime_error("the run halted");
  }
}

void evolveFights(Context& ctx, Console& console, Shell& shell,
                  RandomSource& random, long long fights) {
  FightLimit limit(fights);
  evolve(ctx, console, shell, random, limit);
}

void syncFileSystem(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  // A path that cannot be opened is passed over silently, without any wait.
  if (fd < 0) return;
  ::syncfs(fd);
  ::close(fd);
}

ScopedQuietStandardError::ScopedQuietStandardError()
    : saved_(::dup(STDERR_FILENO)) {
  // Buffered text must go out before the descriptor is redirected, or it would end up in
  // /dev/null.
  std::fflush(stderr);
  const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null >= 0) {
    ::dup2(null, STDERR_FILENO);
    ::close(null);
  }
}

ScopedQuietStandardError::~ScopedQuietStandardError() {
  if (saved_ < 0) return;
  ::dup2(saved_, STDERR_FILENO);
  ::close(saved_);
}

void copyDirectory(const std::string& from, const std::string& to) {
  std::filesystem::create_directories(to);
  // Files already in the target are replaced if from has one of the same name; others there are
  // kept.
  std::filesystem::copy(from, to,
                        std::filesystem::copy_options::overwrite_existing |
                            std::filesystem::copy_options::recursive);
}

}  // namespace quillora::bench
