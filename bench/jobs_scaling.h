// Fights per second of the real program by the number of battles in flight
// (-j N) on the default soup, every N measured in the same invocation in
// alternating rounds, so that each meets the same machine.
#pragma once

#include <string>
#include <vector>

namespace quillora::bench {

struct JobsOptions {
  std::string binary;       // the quillora program
  std::vector<int> jobs;    // the values of -j, 1 first
  int rounds = 3;           // rounds over every value of jobs
  double sliceSeconds = 5;  // counted per start of the program
  // Skipped after the program's first report line: start-up is over and
  // every slot has a battle in flight.
  double settleSeconds = 1;
  // Fights of -j 14 that fill and evolve the soup beforehand.
  long long evolveFights = 20000;
};

struct JobsRate {
  int jobs = 0;
  long long fights = 0;
  double seconds = 0;

  double fightsPerSecond() const { return fights / seconds; }
};

// Works in a temporary directory: fills and evolves a default soup
// (displaysoup no) with the program itself, then for every round and every
// value of jobs starts the program with -j N on a fresh copy of that soup,
// counts the report lines it prints in a slice after it has settled, and
// stops it by deleting the stop file. Throws std::runtime_error when the
// program fails to report.
std::vector<JobsRate> measureJobsScaling(const JobsOptions& options,
                                         void (*progress)(const std::string&));

}  // namespace quillora::bench
