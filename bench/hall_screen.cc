/*
 * Checks how much a hall loses by breaking off measurements of candidates that seem too weak. An
 * evolved soup supplies distinct warriors, and four threads first give each one its score against
 * the whole yardstick. Those stored scores then drive two Hall objects over the same sequence: one
 * is offered every candidate, the other only those that its race does not stop. The threads must
 * be joined before that second stage, since it reads the scores they write.
 */
#include "hall_screen.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "bench_soup.h"
#include "control/evolution_run.h"
#include "control/run_battles.h"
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
  // Empty until a measuring thread reads it from the renamed file.
  std::string name;
  // Score against the whole yardstick, or -1 when that measurement gave no result.
  float whole = 0;
};

// Keeps scores best first, at most size of them; returns the weakest kept
// when full.
struct Hall {
  // Must be at least 1, since a full hall is asked for its last member.
  std::size_t size;
  std::vector<std::pair<float, int>> members;  // score, candidate

  // While there is room there is no score to beat, which the caller takes as a reason not to race.
  std::optional<float> entry() const {
    if (members.size() < size) return std::nullopt;
    return members.back().first;
  }
  void offer(float score, int candidate) {
    // A tie with the weakest does not enter a full hall. With size 2 and scores 9 and 7, another 7
    // is refused, while an 8 goes in and pushes the 7 out.
    if (members.size() >= size && score <= members.back().first) return;
    members.emplace_back(score, candidate);
    // The newcomer is appended last and the sort is stable, so among equal scores the earlier
    // candidate stays ahead.
    std::stable_sort(
        members.begin(), members.end(),
        [](const auto& a, const auto& b) { return a.first > b.first; });
    if (members.size() > size) members.pop_back();
  }
};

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
    evolutionRun(ctx, console, shell, random,
                 *runBattlesFor(ctx, shell, &servers, {}), run);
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
      // A cell that yields no program has nothing to measure.
      if (program.empty()) continue;
      const std::string key = programKey(program);
      // Sameness is judged by the key of the program, not by the file's text, so later cells with
      // the same program are skipped. The key can therefore also serve as a unique file name.
      if (!keys.insert(key).second) continue;
      const std::string path = work.file("candidates/" + key + ".red");
      spit(path, renamedWarrior(text, hallName(key), "anonymous"));
      candidates.push_back({path, "", 0});
    }
  }
  // Cells were gathered row by row; shuffling before the cut keeps the sample from being just the
  // first rows.
  std::shuffle(candidates.begin(), candidates.end(), std::mt19937(24));
  if (static_cast<int>(candidates.size()) > options.candidates) {
    candidates.resize(static_cast<std::size_t>(options.candidates));
  }

  const std::string bench = options.hallBench.empty()
                                ? std::string(QUILLORA_SOURCE_DIR) + "/nanozoo"
                                : options.hallBench;
  // Chosen once and shared by all the meters, so that whole and raced scores are comparable.
  const HallYardstick yardstick = chooseHallYardstick(ctx, bench);
  progress("measuring " + std::to_string(candidates.size()) +
           " distinct warriors against " + yardstick.against() +
           " whole, then racing each against a hall of " +
           std::to_string(options.hallSize));
  // The whole measurements on four threads, each with its own simulator.
  constexpr int kThreads = 4;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // t is captured by value because the loop goes on changing it while the thread runs.
    threads.emplace_back([&, t] {
      SystemShell ownShell;
      ForkServerProcesses ownServers;
      const std::unique_ptr<HallMeter> meter =
          makeHallMeter(ctx.settings, yardstick, ownShell, &ownServers);
      const std::string out = work.file("meter" + std::to_string(t) + ".out");
      // Thread 1 takes candidates 1, 5, 9 and so on. No two threads touch the same element and the
      // vector is not resized meanwhile, so no lock is needed; each also has its own output file.
      for (std::size_t i = static_cast<std::size_t>(t); i < candidates.size();
           i += kThreads) {
        Measured& c = candidates[i];
        c.name = benchWarriorName(slurp(c.path));
        const auto whole = meter->measure(c.path, c.name, out, std::nullopt);
        // A failed candidate keeps its place in the sequence with -1.
        c.whole = whole ? whole->score : -1;
      }
    });
  }
  for (std::thread& t : threads) t.join();

  // The candidates in turn, to a hall kept exactly and to one that races
  // each candidate against its weakest member, as the hall keeper does.
  HallScreenResult result;
  result.against = yardstick.against();
  result.candidates = static_cast<int>(candidates.size());
  result.hallSize = options.hallSize;
  Hall exact{static_cast<std::size_t>(options.hallSize), {}};
  Hall raced{static_cast<std::size_t>(options.hallSize), {}};
  const std::unique_ptr<HallMeter> meter =
      makeHallMeter(ctx.settings, yardstick, shell, &servers);
  for (int i = 0; i < result.candidates; ++i) {
    const Measured& c = candidates[static_cast<std::size_t>(i)];
    exact.offer(c.whole, i);
    // The bar is the raced hall's own weakest member, which can be lower than the exact hall's
    // once a good candidate has been dropped.
    const std::optional<float> entry = raced.entry();
    if (!entry) {
      raced.offer(c.whole, i);
      continue;
    }
    const auto race =
        meter->measure(c.path, c.name, work.file("race.out"), entry);
    // The race stopped before the whole set, so the candidate is never offered. With a weakest
    // score of 100, a partial score of 90 and a whole one of 104, dropped rises by one and the gap
    // is 14.
    if (race && !race->whole) {
      ++result.screenedOut;
      // Strictly greater, to match offer, which refuses a tie.
      if (c.whole > *entry) ++result.dropped;
      // Taken over all screened-out candidates, not just those counted in dropped; a negative gap
      // leaves the maximum alone.
      result.maxGap = std::max(result.maxGap, double(c.whole - race->score));
      continue;
    }
    if (race && race->score != c.whole) ++result.mismatched;
    // Uses the stored whole score even after a full race, so the two halls can differ only through
    // screening. A race without a result also ends up here and is not counted.
    raced.offer(c.whole, i);
  }
  // Members are matched by candidate index, so equal scores of different warriors do not count as
  // the same.
  for (const auto& [score, i] : exact.members) {
    for (const auto& [otherScore, j] : raced.members) {
      if (i == j) ++result.sameMembers;
    }
  }
  return result;
}

}  // namespace quillora::bench
