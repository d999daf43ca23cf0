// How an iteration's cost changes with the soup's size: the program's run
// loop driven in this process, against a simulator stand-in that writes a
// canned score file at once (the program's own cost alone, headless and
// shown), and against the real simulator fighting one fixed battle every
// iteration (a whole iteration, with the same battle for every soup).
#pragma once

#include <string>
#include <vector>

namespace quillora::bench {

struct ScalingOptions {
  std::vector<int> sizes{10, 77, 999};  // square soups, except 77 (77 x 21)
  int rounds = 5;                       // runs per size and mode, alternating
  long long iterations = 20000;         // per run with the canned simulator
  long long battleIterations = 1000;    // per run with the real one
  // The fixed battle's two warriors.
  std::string firstWarrior;
  std::string secondWarrior;
};

enum class ScalingMode { kCannedHeadless, kCannedShown, kFixedBattle };

struct ScalingResult {
  int xsize = 0;
  int ysize = 0;
  ScalingMode mode = ScalingMode::kCannedHeadless;
  double fillSeconds = 0;
  std::vector<double> microsPerIteration;  // one per round, wall clock
  std::vector<double> userMicros;          // user CPU of the same runs
  std::vector<double> systemMicros;        // system CPU of the same runs
  std::vector<double> shellMicros;         // inside the shell (fixed battle)

  double median() const;
  double medianUser() const;
  double medianSystem() const;
  double medianShell() const;
};

// Fills each soup completely beforehand, then runs the rounds: in each, one
// run per size and mode in turn, each in the soup's own directory (the
// current directory while it lasts). Results come by size, in the order of
// ScalingMode.
std::vector<ScalingResult> measureIterationScaling(
    const ScalingOptions& options, void (*progress)(const std::string&));

}  // namespace quillora::bench
