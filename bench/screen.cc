// screen: whether the hall's race drops warriors that would have entered the
// hall. The soup's distinct warriors, each measured against the whole set,
// are fed in turn to a hall kept exactly and to one that races each against
// its weakest member as the hall keeper does.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "bench.h"
#include "bench_soup.h"
#include "control/evolution_run.h"
#include "control/fight_limit.h"
#include "control/run_battles.h"
#include "hall/hall_meter.h"
#include "hall/hall_store.h"
#include "hall/warrior_identity.h"
#include "platform/fork_server_process.h"
#include "platform/mersenne_random.h"
#include "platform/system_shell.h"
#include "soup/cell_naming.h"
#include "testing/null_console.h"
#include "testing/temp_dir.h"
#include "tools/bench_report.h"

namespace quillora::bench {
namespace {

struct Shape {
  int candidates = 150;
  long long evolveFights = 30000;  // at kEvolveJobs, from a filled soup
};
const Shape kQuick{40, 5000};
constexpr int kEvolveJobs = 8;
constexpr int kHallSize = 20;
// The whole measurements run on this many threads, each with its own
// simulator.
constexpr int kThreads = 4;

struct Measured {
  std::string path;
  std::string name;
  float whole = 0;
};

// Keeps scores best first, at most size of them.
struct Hall {
  std::size_t size;
  std::vector<std::pair<float, int>> members;  // score, candidate

  // The weakest member's score when the hall is full.
  std::optional<float> entry() const {
    if (members.size() < size) return std::nullopt;
    return members.back().first;
  }
  void offer(float score, int candidate) {
    if (members.size() >= size && score <= members.back().first) return;
    members.emplace_back(score, candidate);
    std::stable_sort(
        members.begin(), members.end(),
        [](const auto& a, const auto& b) { return a.first > b.first; });
    if (members.size() > size) members.pop_back();
  }
};

}  // namespace

Report measureScreen(const BenchOptions& options) {
  const Shape shape = options.quick ? kQuick : Shape{};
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
           std::to_string(shape.evolveFights) + " fights at -j " +
           std::to_string(kEvolveJobs));
  {
    const ScopedQuietStandardError quiet;
    FightLimit limit(shape.evolveFights);
    RunOptions run;
    run.observer = &limit;
    run.jobs = kEvolveJobs;
    evolutionRun(ctx, console, random, *runBattlesFor(ctx, shell, &servers, {}),
                 run);
  }

  // The soup's distinct programs, in a fixed random order, renamed as the
  // hall renames them.
  std::filesystem::create_directory(work.file("candidates"));
  std::vector<Measured> candidates;
  std::set<std::string> keys;
  for (int y = 1; y <= settings.ysize; ++y) {
    for (int x = 1; x <= settings.xsize; ++x) {
      const std::string text = slurp(cellPath(ctx, x, y));
      const std::string program = warriorProgram(text);
      if (program.empty()) continue;
      const std::string key = programKey(program);
      if (!keys.insert(key).second) continue;
      const std::string path = work.file("candidates/" + key + ".red");
      spit(path, renamedWarrior(text, hallName(key), "anonymous"));
      candidates.push_back({path, "", 0});
    }
  }
  std::shuffle(candidates.begin(), candidates.end(), std::mt19937(24));
  if (static_cast<int>(candidates.size()) > shape.candidates) {
    candidates.resize(static_cast<std::size_t>(shape.candidates));
  }

  const std::string bench = options.hallBench.empty()
                                ? std::string(QUILLORA_SOURCE_DIR) + "/nanozoo"
                                : options.hallBench;
  const HallYardstick yardstick = chooseHallYardstick(ctx, bench);
  progress("measuring " + std::to_string(candidates.size()) +
           " distinct warriors against " + yardstick.against() +
           " whole, then racing each against a hall of " +
           std::to_string(kHallSize));
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      SystemShell ownShell;
      ForkServerProcesses ownServers;
      const std::string out = work.file("meter" + std::to_string(t) + ".out");
      const std::unique_ptr<HallMeter> meter = makeHallMeter(
          ctx, yardstick, ownShell,
          battlePathFor(ctx, &ownServers, Simulator::kPmars, 0), 1, out);
      for (std::size_t i = static_cast<std::size_t>(t); i < candidates.size();
           i += kThreads) {
        Measured& c = candidates[i];
        c.name = benchWarriorName(slurp(c.path));
        const auto whole = meter->measure(c.path, c.name, std::nullopt);
        c.whole = whole ? whole->score : -1;
      }
    });
  }
  for (std::thread& t : threads) t.join();

  // The candidates in turn, to a hall kept exactly and to one that races
  // each candidate against its weakest member, as the hall keeper does.
  int screenedOut = 0;  // dropped by the race
  // Dropped by the race though their whole score would have entered.
  int dropped = 0;
  // Raced to the whole set with a score other than their whole one.
  int mismatched = 0;
  double maxGap = 0;        // of the dropped: whole score above the partial one
  int raceCount = 0;        // measured once the raced hall was full
  std::size_t raceMet = 0;  // the opponents they met
  Hall exact{kHallSize, {}};
  Hall raced{kHallSize, {}};
  const std::unique_ptr<HallMeter> meter = makeHallMeter(
      ctx, yardstick, shell, battlePathFor(ctx, &servers, Simulator::kPmars, 0),
      1, work.file("race.out"));
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    const Measured& c = candidates[i];
    const int index = static_cast<int>(i);
    exact.offer(c.whole, index);
    const std::optional<float> entry = raced.entry();
    // The hall fills, as the keeper's does, with warriors measured whole on
    // the meter that then races.
    const auto race = meter->measure(c.path, c.name, entry);
    if (!entry) {
      raced.offer(c.whole, index);
      continue;
    }
    ++raceCount;
    raceMet += race ? race->met : 0;
    if (race && !race->whole) {
      ++screenedOut;
      if (c.whole > *entry) ++dropped;
      maxGap = std::max(maxGap, double(c.whole - race->score));
      continue;
    }
    if (race && race->score != c.whole) ++mismatched;
    raced.offer(c.whole, index);
  }
  // Of the exact hall's members at the end, those in the raced hall.
  int sameMembers = 0;
  for (const auto& [score, i] : exact.members) {
    for (const auto& [otherScore, j] : raced.members) {
      if (i == j) ++sameMembers;
    }
  }

  Report report;
  report.rows = {
      {"hall race: warriors dropped that would have entered",
       std::to_string(dropped) + " of " + std::to_string(screenedOut) +
           " dropped (" + std::to_string(candidates.size()) +
           " candidates, whole score above the partial one by at most " +
           format("%.1f", maxGap) + "); final hall " +
           std::to_string(sameMembers) + " of " + std::to_string(kHallSize) +
           " as without the race; " + std::to_string(mismatched) +
           " whole scores differ",
       "0", dropped == 0 && mismatched == 0},
      {"hall race: opponents met per warrior raced",
       format("%.1f", raceCount > 0 ? double(raceMet) / raceCount : 0.0) +
           " of " + std::to_string(yardstick.opponents.size()) + " (" +
           std::to_string(raceCount) + " raced)"},
  };
  report.note =
      "a 77 x 21 soup filled and evolved by " +
      std::to_string(shape.evolveFights) + " fights at -j " +
      std::to_string(kEvolveJobs) +
      "; its distinct warriors in a fixed random order, each measured "
      "against " +
      yardstick.against() + " on " + std::to_string(kThreads) +
      " threads, fed in turn to a hall of " + std::to_string(kHallSize) +
      " kept exactly and to one that races each against its weakest member "
      "on the hall's own meter.";
  return report;
}

}  // namespace quillora::bench
