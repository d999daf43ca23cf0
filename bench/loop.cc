// loop: the run loop's own cost per fight, with battles that cost nothing.
// The program's run loop (evolutionRun) in this process on the default
// 77 x 21 soup, filled, headless, its report lines written to /dev/null by
// the program's own line console, against a battle set whose battles finish
// as soon as they start, taking their warriors' texts from the run's cells
// as the built-in simulator does: what is left is the draw, the win record, the
// breeding, the report line and the files, the ceiling a simulator that
// costs nothing would meet.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

#include "bench.h"
#include "bench_soup.h"
#include "canned_shell.h"
#include "control/evolution_run.h"
#include "control/fight_limit.h"
#include "platform/line_console.h"
#include "platform/mersenne_random.h"
#include "testing/fake_battle_set.h"
#include "testing/temp_dir.h"

namespace quillora::bench {
namespace {

struct Shape {
  int rounds = 5;            // runs per -j, alternating
  long long fights = 50000;  // per run
};
const Shape kQuick{3, 10000};
const std::vector<int> kJobs{1, 14};

struct Times {
  std::vector<double> wall, cpu;  // microseconds per fight
};

double medianOf(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

double cpuSeconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Scores that vary the winner as an evolved soup's battles do: the first
// fighter wins two battles in three, one in seven is a tie.
std::optional<BattleScores> scoresOf(const FakeBattleSet::Battle& battle) {
  if (battle.number % 7 == 0) return BattleScores{150, 150};
  return battle.number % 3 == 0 ? BattleScores{40, 220} : BattleScores{220, 40};
}

void runOnce(Context& ctx, int jobs, long long fights, unsigned seed,
             Times* times) {
  const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  if (null < 0) throw std::runtime_error("cannot open /dev/null");
  LineConsole console(null, null, null);
  MersenneRandom random;
  random.seed(seed);
  CannedShell shell(ctx.scoreFile);
  FakeBattleSet battles;
  battles.setScorer(scoresOf);
  // As the built-in simulator: the warriors taken from the run's cells.
  battles.setReadsWarriors(true);
  FightLimit limit(fights);
  RunOptions options;
  options.jobs = jobs;
  options.observer = &limit;
  const double cpuBefore = cpuSeconds();
  const Clock::time_point start = Clock::now();
  const RunOutcome outcome =
      evolutionRun(ctx, console, random, battles, options);
  const double wall = secondsBetween(start, Clock::now());
  const double cpu = cpuSeconds() - cpuBefore;
  ::close(null);
  if (outcome.end != RunEnd::kStopFileGone) {
    throw std::runtime_error("the run halted");
  }
  if (times == nullptr) return;
  const double perFight = 1e6 / static_cast<double>(battles.finished());
  times->wall.push_back(wall * perFight);
  times->cpu.push_back(cpu * perFight);
}

}  // namespace

Report measureLoop(const BenchOptions& options) {
  Shape shape = options.quick ? kQuick : Shape{};
  if (options.rounds > 0) shape.rounds = options.rounds;
  if (options.iterations > 0) shape.fights = options.iterations;
  TempDir dir;
  ScopedCurrentDirectory inside(dir.path());
  Context ctx = benchContext(benchSettings(77, 21, false));
  fillSoup(ctx, 17);
  const std::vector<int>& jobs =
      options.loopJobs.empty() ? kJobs : options.loopJobs;
  for (const int n : jobs) runOnce(ctx, n, shape.fights / 10, 1, nullptr);
  std::vector<Times> times(jobs.size());
  for (int round = 0; round < shape.rounds; ++round) {
    for (std::size_t i = 0; i < jobs.size(); ++i) {
      runOnce(ctx, jobs[i], shape.fights, static_cast<unsigned>(round + 2),
              &times[i]);
      progress("round " + std::to_string(round + 1) + ", -j " +
               std::to_string(jobs[i]) +
               format(": %.1f us a fight", times[i].wall.back()));
    }
  }
  Report report;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    const double wall = medianOf(times[i].wall);
    report.rows.push_back(
        {"run loop, battles that cost nothing, 77 x 21, headless, -j " +
             std::to_string(jobs[i]),
         format("%.1f us a fight", wall) +
             format(" (%.0f fights/s)", 1e6 / wall) +
             format("; CPU %.1f us", medianOf(times[i].cpu))});
  }
  report.note =
      "the program's run loop (evolutionRun) in the bench's process on a "
      "filled 77 x 21 soup, displaysoup no, the report lines written to "
      "/dev/null by the program's line console, the battles a fake battle "
      "set's that finish as they start, their warriors read from the run's "
      "cells as the built-in's are (the first fighter wins two in three, "
      "one in seven a tie); median of " +
      std::to_string(shape.rounds) + " runs of " +
      std::to_string(shape.fights) +
      " fights per -j, alternating, after an uncounted run of a tenth as "
      "many. CPU: the whole process's (the writers' threads included).";
  return report;
}

}  // namespace quillora::bench
