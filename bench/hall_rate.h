// The cost of the hall of fame to evolution: the program's own run loop on
// the default soup with the real simulator, in alternating slices of time
// with the hall kept and without it, and the fights per second of each; and
// how many candidates the hall examines meanwhile.
#pragma once

#include <string>
#include <vector>

namespace quillora::bench {

struct HallRateOptions {
  int slices = 12;  // half of them with the hall, in the order on off off on
  double sliceSeconds = 8;
  // Fights that evolve the filled soup before the first slice, so that its
  // battles no longer grow longer from slice to slice.
  long long evolveFights = 4000;
  // Battles in flight, on resident simulators as the program fights them.
  int jobs = 1;
  // The set the hall measures against ("" for the repository's nanozoo).
  std::string hallBench;
};

struct HallRateSlice {
  bool hall = false;
  long long fights = 0;
  double seconds = 0;
  long long measured = 0;  // warriors the hall measured in the slice
};

struct HallRateResult {
  std::vector<HallRateSlice> slices;
  unsigned cores = 0;
  int jobs = 1;
  std::string against;  // the hall's yardstick
  double dutyCycle = 0;
  std::size_t hallWarriors = 0;
  float hallBest = 0;

  // From the totals of the slices with (or without) the hall.
  double fightsPerSecond(bool hall) const;
  // The median of those slices' rates, which a load spike of the shared
  // machine in one slice moves less.
  double medianFightsPerSecond(bool hall) const;
  long long measured() const;
  // Candidates examined per minute of the slices with the hall.
  double examinedPerMinute() const;
  double ratio() const {
    return fightsPerSecond(true) / fightsPerSecond(false);
  }
};

// Works in a temporary directory: default settings (displaysoup no), a
// filled and evolved 77 x 21 soup; each slice is one evolution run in this
// process with options.jobs battles in flight on resident pmars servers,
// ended after its time by the run's observer, with a HallKeeper (the
// program's duty cycle for this machine, the chart not drawn, measuring on a
// resident server against options.hallBench) or none.
HallRateResult measureHallRate(const HallRateOptions& options,
                               void (*progress)(const std::string&));

}  // namespace quillora::bench
