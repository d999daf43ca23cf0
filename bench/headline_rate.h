// The headline number: the real program's headless evolution run on the
// default soup, against the same battles (the same command lines on the same
// warriors) run back to back through the same shell with nothing else, in
// alternating slices of time.
#pragma once

#include <string>
#include <vector>

namespace quillora::bench {

struct HeadlineOptions {
  std::string binary;  // the quillora program
  // Short slices pair each run with bare battles under the same load.
  int slices = 20;  // slices of (run, bare battles)
  double sliceSeconds = 2;
  // Skipped after the program's first report line (start-up is over), and
  // after each resumption (the iteration the pause cut in two).
  double settleSeconds = 1;
  double resumeSettleSeconds = 0.05;
  // Iterations of the program's own run loop, with the real simulator, that
  // evolve the filled soup beforehand, so that its battles no longer grow
  // longer from slice to slice.
  long long evolveIterations = 10000;
  // Where the evolved soup is kept for the next invocation ("" for nowhere).
  std::string cacheDirectory;
};

struct HeadlineSlice {
  long long iterations = 0;  // report-line intervals inside the slice
  double iterationSeconds = 0;
  long long battles = 0;
  double battleSeconds = 0;
  long long inexactBattles = 0;  // that met a later warrior than the run's
  // The same battles again, the score file removed before each.
  double removedFirstSeconds = 0;

  double iterationsPerSecond() const { return iterations / iterationSeconds; }
  double battlesPerSecond() const { return battles / battleSeconds; }
  double ratio() const { return iterationsPerSecond() / battlesPerSecond(); }
  double removedFirstBattlesPerSecond() const {
    return battles / removedFirstSeconds;
  }
  double removedFirstRatio() const {
    return iterationsPerSecond() / removedFirstBattlesPerSecond();
  }
};

struct HeadlineResult {
  std::vector<HeadlineSlice> slices;
  bool soupFromCache = false;
  std::string battleCommandExample;
  // The same run loop in this process with the real simulator, afterwards:
  // per iteration, the time inside the shell's run and the rest.
  long long inProcessIterations = 0;
  double inProcessShellMillis = 0;
  double inProcessOwnMicros = 0;
  double inProcessCpuMicros = 0;  // this process's own CPU time

  // From the totals of all slices.
  double iterationsPerSecond() const;
  double battlesPerSecond() const;
  double removedFirstBattlesPerSecond() const;
  double ratio() const { return iterationsPerSecond() / battlesPerSecond(); }
  double removedFirstRatio() const {
    return iterationsPerSecond() / removedFirstBattlesPerSecond();
  }
  // The median and the extremes of the slices' ratios (or of their
  // removedFirstRatio).
  double medianSliceRatio(bool removedFirst = false) const;
  double lowestSliceRatio(bool removedFirst = false) const;
  double highestSliceRatio(bool removedFirst = false) const;
  long long battles() const;
  long long inexactBattles() const;
};

// Works in a temporary directory holding a default settings file
// (displaysoup no) and a soup filled and evolved beforehand, and a copy of
// that soup. Starts the program once, waits out its start-up, and then
// alternates: the program runs for a slice while its report lines are
// counted, is paused (SIGSTOP to its process group, simulator included), and
// the battles that slice's report lines name are fought again in their order
// in the copy, as the program's own battle command lines through
// SystemShell, each loser's file in the copy taking its new content after
// its battle; then they are fought again from the same start with the
// score file removed before each (outside the time), the order of the two
// alternating from slice to slice; then the program resumes.
// At the end the program is stopped by deleting the stop file. Both sides
// send the simulator's standard error to /dev/null. Throws
// std::runtime_error when the program fails to report.
HeadlineResult measureHeadline(const HeadlineOptions& options,
                               void (*progress)(const std::string&));

}  // namespace quillora::bench
