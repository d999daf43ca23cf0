// mars: the built-in simulator's cost a round against pmars's own, on the
// same pairs of the repository's nanozoo set (pmars's per round: a -r 1000
// run less a -r 1 run, over 999; the built-in's: a 100-round battle over
// 100). mars-diff: thousands of generated pairs fought both ways, the count
// of battles whose output differs.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>

#include "bench.h"
#include "bench_soup.h"
#include "mars/battle.h"
#include "testing/pmars_oracle.h"
#include "testing/random_redcode.h"
#include "testing/temp_dir.h"

namespace quillora::bench {
namespace {

namespace fs = std::filesystem;

constexpr int kRepeats = 9;  // the fastest of these runs counts
// Must equal the rounds set in programDefaults, since the time of one fight is divided by this to
// get the time of a round.
constexpr int kBuiltinRounds = 100;
constexpr double kSpeedTarget = 2;

// Both measurements start from these settings, and their report notes repeat the values as literal
// text, so a change here needs the notes changed too.
mars::BattleOptions programDefaults() {
  mars::BattleOptions options;
  options.coresize = 80;
  options.processes = 80;
  options.cycles = 800;
  options.rounds = 100;
  options.maxLength = 5;
  options.minDistance = 5;
  options.positions = mars::Positions::kFixedSeries;
  return options;
}

// Takes the minimum, not a mean, because other load on the machine can only lengthen a run. The
// time covers the whole runPmars call, start-up included.
double fastestPmarsSeconds(const std::vector<std::string>& args) {
  double best = 1e9;
  for (int i = 0; i < kRepeats; ++i) {
    const auto start = Clock::now();
    runPmars(args);
    best = std::min(best, secondsBetween(start, Clock::now()));
  }
  return best;
}

// Changes its own copy of the list, so the caller's args serve both the long and the short run. It
// needs an "-r" with a value after it.
std::vector<std::string> withRounds(std::vector<std::string> args, int rounds) {
  const auto at = std::find(args.begin(), args.end(), "-r");
  *(at + 1) = std::to_string(rounds);
  return args;
}

}  // namespace

Report measureMars(const BenchOptions& options) {
  const int pairs = options.quick ? 20 : 80;
  std::vector<std::string> files;
  for (const auto& entry :
       fs::directory_iterator(fs::path(QUILLORA_SOURCE_DIR) / "nanozoo")) {
    if (entry.path().extension() == ".red") files.push_back(entry.path());
  }
  // directory_iterator promises no order; sorting makes an index name the same file on each run,
  // so the same pairs are fought.
  std::sort(files.begin(), files.end());
  const mars::BattleOptions battle = programDefaults();
  double pmarsRound = 0;
  double builtinRound = 0;
  mars::Mars simulator;
  for (int i = 0; i < pairs; ++i) {
    // Before wrapping at the number of files, i = 0 takes files 0 and 3, and i = 1 takes 1 and 10.
    const std::string& a = files[static_cast<std::size_t>(i) % files.size()];
    const std::string& b =
        files[(static_cast<std::size_t>(i) * 7 + 3) % files.size()];
    const std::vector<mars::Warrior> loaded = pmarsLoaded(battle, a, b);
    // A skipped pair adds to neither sum, so the ratio still compares both simulators on the same
    // battles.
    if (loaded.size() != 2) continue;
    const std::vector<std::string> args = pmarsArguments(battle, a, b);
    // Subtracting the one-round run removes what a run costs once, such as process start, and
    // leaves 999 rounds. With 12 ms and 2 ms, that is 10 ms over 999, about 10 us a round.
    pmarsRound += (fastestPmarsSeconds(withRounds(args, 1000)) -
                   fastestPmarsSeconds(withRounds(args, 1))) /
                  999;
    double best = 1e9;
    for (int r = 0; r < kRepeats; ++r) {
      const auto start = Clock::now();
      simulator.fight(battle, loaded[0], loaded[1], nullptr);
      best = std::min(best, secondsBetween(start, Clock::now()));
    }
    builtinRound += best / kBuiltinRounds;
    progress(std::to_string(i + 1) + " of " + std::to_string(pairs) + " pairs");
  }
  const double ratio = pmarsRound / builtinRound;
  Report report;
  report.rows.emplace_back(
      "a round, pmars / built-in (" + std::to_string(pairs) + " nanozoo pairs)",
      format("%.2f x", ratio) + format(" (%.2f", 1e6 * pmarsRound / pairs) +
          format(" against %.2f us a round)", 1e6 * builtinRound / pairs),
      format(">= %.0f x", kSpeedTarget), ratio >= kSpeedTarget);
  report.note =
      "pairs of nanozoo/ at the program's settings (-s 80 -p 80 -c 800 -l 5 "
      "-d 5 -f); pmars by direct exec, its cost a round the fastest of " +
      std::to_string(kRepeats) +
      " runs of -r 1000 less the fastest of -r 1, over 999; the built-in's the "
      "fastest of " +
      std::to_string(kRepeats) + " " + std::to_string(kBuiltinRounds) +
      "-round battles on one reused Mars, over " +
      std::to_string(kBuiltinRounds) +
      ", from the warriors as pmars's listing shows them loaded.";
  return report;
}

Report measureMarsDiff(const BenchOptions& options) {
  const int pairs = options.quick ? 1000 : 10000;
  const int threads = 4;
  std::mt19937 random(20270103);
  auto below = [&](unsigned n) { return random() % n; };
  struct Core {
    mars::BattleOptions options;
    int share;  // pairs of every ten
  };
  mars::BattleOptions large = programDefaults();
  large.coresize = 800;
  large.processes = 800;
  large.cycles = 8000;
  large.maxLength = 20;
  large.minDistance = 20;
  const Core cores[] = {{programDefaults(), 9}, {large, 1}};
  TempDir dir;
  long long battles = 0;
  long long differences = 0;
  for (const Core& core : cores) {
    // 10000 pairs split into 9000 for the small core and 1000 for the large one. The shares must
    // add up to ten, or the reported number of pairs is not the number fought.
    const int corePairs = pairs * core.share / 10;
    for (int done = 0; done < corePairs; done += 1000) {
      std::vector<DifferentialCase> cases;
      for (int i = done; i < std::min(corePairs, done + 1000); ++i) {
        // Items in braces are evaluated left to right, so "One" is generated before "Two" and the
        // order of these two draws does not depend on the compiler.
        DifferentialCase c{core.options,
                           randomWarrior(below, core.options.coresize,
                                         core.options.maxLength, "One"),
                           randomWarrior(below, core.options.coresize,
                                         core.options.maxLength, "Two"),
                           "", ""};
        // push_back stores a copy, so the changes to c below leave this case alone. Each pair
        // gives two battles, 20000 for 10000 pairs.
        cases.push_back(c);
        c.options.permutate = true;
        if (core.options.coresize == 80) {
          // Separations run from 5 to 75 cells, which makes 71, and each is fought with either
          // warrior moving first: 142 rounds. The 80 and 5 repeat coresize and minDistance and
          // must follow them. The large core keeps its 100 rounds.
          c.options.rounds = 2 * 80 - 4 * 5 + 2;
        }
        cases.push_back(c);
      }
      writeWarriors(cases, dir.path());
      differences +=
          static_cast<long long>(differencesFromPmars(cases, threads).size());
      battles += static_cast<long long>(cases.size());
      progress(std::to_string(battles) + " battles");
    }
  }
  Report report;
  report.rows.emplace_back("battles whose -b output differs from pmars's",
                           std::to_string(differences) + " of " +
                               std::to_string(battles) + " (" +
                               std::to_string(pairs) + " random pairs)",
                           "0", differences == 0);
  report.note =
      "random pairs (seed 20270103), nine in ten at the program's core (80 "
      "cells, length 5: every position and first mover by -P, and 100 "
      "rounds of -f), one in ten at 800 cells, length 20, 8000 cycles (100 "
      "rounds of -f, and 100 of -P); pmars run " +
      std::to_string(threads) + " at a time.";
  return report;
}

}  // namespace quillora::bench
