#include "hall_screen.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "bench_soup.h"
#include "control/evolution_run.h"
#include "grid_console.h"
#include "platform/fork_server_process.h"
#include "platform/mersenne_random.h"
#include "platform/system_shell.h"
#include "soup/cell_naming.h"
#include "testing/temp_dir.h"
#include "tools/bench_report.h"
#include "tools/hall/hall_meter.h"
#include "tools/hall/hall_store.h"
#include "tools/hall/warrior_identity.h"

namespace quillora::bench {
namespace {

// Ends the run after a number of fights.
class FightLimit final : public RunObserver {
 public:
  explicit FightLimit(long long fights) : limit_(fights) {}
  void childBred(const BredChild&) override { ++fights_; }
  bool stopRequested() override { return fights_ >= limit_; }

 private:
  long long limit_;
  long long fights_ = 0;
};

struct Measured {
  std::string path;
  float whole = 0;
  float firstPass = 0;
};

// The hall's members at the end when fed scores in turn: each enters iff
// the hall is not full or it beats the weakest; with screening only those
// whose first pass is at least the weakest's score less the margin are
// measured whole at all.
std::vector<int> keptHall(const std::vector<Measured>& candidates, int size,
                          bool screen, int* screenedOut, int* dropped) {
  std::vector<int> hall;  // indexes, best first
  for (int i = 0; i < static_cast<int>(candidates.size()); ++i) {
    const Measured& c = candidates[static_cast<std::size_t>(i)];
    const bool full = static_cast<int>(hall.size()) >= size;
    const float entry =
        full ? candidates[static_cast<std::size_t>(hall.back())].whole : 0;
    if (screen && full && c.firstPass < entry - kScreenMargin) {
      ++*screenedOut;
      if (c.whole > entry) ++*dropped;
      continue;
    }
    if (full && c.whole <= entry) continue;
    hall.push_back(i);
    std::stable_sort(hall.begin(), hall.end(), [&](int a, int b) {
      return candidates[static_cast<std::size_t>(a)].whole >
             candidates[static_cast<std::size_t>(b)].whole;
    });
    if (static_cast<int>(hall.size()) > size) hall.pop_back();
  }
  return hall;
}

}  // namespace

HallScreenResult measureHallScreen(const HallScreenOptions& options,
                                   void (*progress)(const std::string&)) {
  TempDir work;
  const ScopedCurrentDirectory inWork(work.path());
  Settings settings = benchSettings(77, 21, false);
  Context ctx = benchContext(settings);
  fillSoup(ctx, 24);
  NullConsole console;
  SystemShell shell;
  ForkServerProcesses servers;
  MersenneRandom random(24);
  progress("evolving the filled soup for " +
           std::to_string(options.evolveFights) + " fights at -j 8");
  {
    const ScopedQuietStandardError quiet;
    FightLimit limit(options.evolveFights);
    RunOptions run;
    run.observer = &limit;
    run.jobs = 8;
    run.servers = &servers;
    evolutionRun(ctx, console, shell, random, run);
  }

  // The soup's distinct programs, in a fixed random order, renamed as the
  // hall renames them.
  std::filesystem::create_directory(work.file("candidates"));
  std::vector<Measured> candidates;
  std::set<std::string> keys;
  for (int y = 1; y <= 21; ++y) {
    for (int x = 1; x <= 77; ++x) {
      const std::string text = slurp(cellPath(ctx, x, y));
      const std::string program = warriorProgram(text);
      if (program.empty()) continue;
      const std::string key = programKey(program);
      if (!keys.insert(key).second) continue;
      const std::string path = work.file("candidates/" + key + ".red");
      spit(path, renamedWarrior(text, hallName(key), "anonymous"));
      candidates.push_back({path});
    }
  }
  std::shuffle(candidates.begin(), candidates.end(), std::mt19937(24));
  if (static_cast<int>(candidates.size()) > options.candidates) {
    candidates.resize(static_cast<std::size_t>(options.candidates));
  }

  const std::string bench = options.hallBench.empty()
                                ? std::string(QUILLORA_SOURCE_DIR) + "/nanozoo"
                                : options.hallBench;
  const HallYardstick yardstick = chooseHallYardstick(ctx, bench);
  progress("measuring " + std::to_string(candidates.size()) +
           " distinct warriors against " + yardstick.against() +
           ", whole and first pass");
  // Four threads, each with its own resident simulator.
  constexpr int kThreads = 4;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      SystemShell ownShell;
      ForkServerProcesses ownServers;
      const std::unique_ptr<HallMeter> meter =
          makeHallMeter(ctx.settings, yardstick, ownShell, &ownServers);
      const std::string out = work.file("meter" + std::to_string(t) + ".out");
      for (std::size_t i = static_cast<std::size_t>(t); i < candidates.size();
           i += kThreads) {
        Measured& c = candidates[i];
        const std::string name = benchWarriorName(slurp(c.path));
        const auto whole = meter->measure(c.path, name, out, std::nullopt);
        const auto first = meter->measure(
            c.path, name, out, std::numeric_limits<float>::infinity());
        c.whole = whole ? whole->score : -1;
        c.firstPass = first ? first->score : -1;
      }
    });
  }
  for (std::thread& t : threads) t.join();

  HallScreenResult result;
  result.against = yardstick.against();
  result.candidates = static_cast<int>(candidates.size());
  result.hallSize = options.hallSize;
  for (const Measured& c : candidates) {
    result.meanGap += std::fabs(c.firstPass - c.whole);
    result.maxGap = std::max(result.maxGap, double(c.whole - c.firstPass));
  }
  if (!candidates.empty()) result.meanGap /= candidates.size();
  int unused = 0;
  const std::vector<int> exact =
      keptHall(candidates, options.hallSize, false, &unused, &unused);
  const std::vector<int> screened = keptHall(
      candidates, options.hallSize, true, &result.screenedOut, &result.dropped);
  for (const int i : exact) {
    if (std::find(screened.begin(), screened.end(), i) != screened.end()) {
      ++result.sameMembers;
    }
  }
  const long long all = static_cast<long long>(yardstick.opponents.size());
  const long long fifth = (all + 4) / 5;
  result.battlesExact = all * result.candidates;
  result.battlesScreened = fifth * result.screenedOut +
                           all * (result.candidates - result.screenedOut);
  return result;
}

}  // namespace quillora::bench
