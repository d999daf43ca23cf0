// How an iteration's own cost (everything but the simulator) changes with the
// soup's size: the program's run loop driven in this process against a
// simulator stand-in that writes a canned score file at once.
#pragma once

#include <string>
#include <vector>

namespace quillora::bench {

struct ScalingOptions {
  std::vector<int> sizes{10, 77, 999};  // square soups, except 77 (77 x 21)
  int rounds = 5;                       // runs per size, alternating
  long long iterations = 20000;         // per run
};

struct ScalingResult {
  int xsize = 0;
  int ysize = 0;
  bool shown = false;  // displaysoup yes, drawn into a grid console
  double fillSeconds = 0;
  std::vector<double> microsPerIteration;  // one per round, wall clock
  std::vector<double> userMicros;          // user CPU of the same runs
  std::vector<double> systemMicros;        // system CPU of the same runs

  double median() const;
  double medianUser() const;
  double medianSystem() const;
};

// Fills each soup completely beforehand, then runs the rounds: in each, one
// run per size, headless and shown, in turn, each run in the soup's own
// directory (the current directory while it lasts). Results come by size,
// headless before shown.
std::vector<ScalingResult> measureIterationScaling(
    const ScalingOptions& options, void (*progress)(const std::string&));

}  // namespace quillora::bench
