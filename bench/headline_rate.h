// The headline number: the real program's headless evolution run on the
// default soup, with its resident simulator, against the same battles (the
// same pmars argument lists on the same warriors) run back to back by direct
// exec with nothing else, against their simulation alone, and against the
// same program fighting through the shell (--shell-battles), in alternating
// slices of time.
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
  // The program as it runs by default (one resident pmars server).
  long long iterations = 0;  // report-line intervals inside the slice
  double iterationSeconds = 0;
  // The program with --shell-battles, in the slice after, on a soup of its
  // own that started from the same warriors.
  long long shellIterations = 0;
  double shellIterationSeconds = 0;
  // The resident run's battles, fought again on the same warriors.
  long long battles = 0;
  double battleSeconds = 0;      // through /bin/sh -c, as the shell path
  double directSeconds = 0;      // the same argument lists by direct exec
  long long inexactBattles = 0;  // that met a later warrior than the run's
  // A sample of them, by direct exec with -r 1000 and with -r 1: their
  // simulation alone, the per-round difference times the rounds.
  long long sampledBattles = 0;
  double simulationSeconds = 0;
  // The sample's battles of one round (-r 1), by direct exec and on a
  // resident server of the harness's own: what a battle costs besides its
  // rounds.
  double directOneRoundSeconds = 0;
  double serverOneRoundSeconds = 0;

  double iterationsPerSecond() const { return iterations / iterationSeconds; }
  double directBattlesPerSecond() const { return battles / directSeconds; }
  double ratio() const {
    return iterationsPerSecond() / directBattlesPerSecond();
  }
};

struct HeadlineResult {
  std::vector<HeadlineSlice> slices;
  bool soupFromCache = false;
  std::string battleCommandExample;
  // The same run loop in this process with the real simulator through the
  // shell, afterwards: per iteration, the time inside the shell and the rest.
  long long inProcessIterations = 0;
  double inProcessShellMillis = 0;
  double inProcessOwnMicros = 0;
  double inProcessCpuMicros = 0;  // this process's own CPU time

  // From the totals of all slices.
  double iterationsPerSecond() const;
  double shellIterationsPerSecond() const;
  double battlesPerSecond() const;        // bare, through the shell
  double directBattlesPerSecond() const;  // bare, direct exec
  double simulationBattlesPerSecond() const;
  // The resident run over the bare direct-exec battles.
  double ratio() const {
    return iterationsPerSecond() / directBattlesPerSecond();
  }
  // The median and the extremes of the slices' ratios.
  double medianSliceRatio() const;
  double lowestSliceRatio() const;
  double highestSliceRatio() const;
  long long battles() const;
  long long inexactBattles() const;
  long long sampledBattles() const;
  // Per sampled battle of one round, in milliseconds.
  double directOneRoundMillis() const;
  double serverOneRoundMillis() const;
};

// Works in a temporary directory holding a default settings file
// (displaysoup no) and a soup filled and evolved beforehand, and two copies
// of that soup. Starts the program once as it runs by default and once with
// --shell-battles (in the second copy), waits out their start-up, and then
// alternates: the program runs for a slice while its report lines are
// counted, is paused (SIGSTOP to its process group), and the battles that
// slice's report lines name are fought again in their order in the first
// copy, each loser's file taking its new content after its battle: by
// direct exec of pmars with the program's argument list and through
// SystemShell with its battle command line, the order of the two
// alternating from slice to slice, and for a sample of them with -r 1000
// and -r 1 (untimed for the rates above); then the --shell-battles program
// runs for a slice and is paused. At the end both are stopped by deleting
// their stop files. Simulator output goes to the score file, its standard
// error to /dev/null. Throws std::runtime_error when a program fails to
// report.
HeadlineResult measureHeadline(const HeadlineOptions& options,
                               void (*progress)(const std::string&));

}  // namespace quillora::bench
