// The cost of the hall of fame to evolution: the program's own run loop on
// the default soup with the real simulator, in alternating slices of time
// with the hall kept and without it, and the fights per second of each.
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
  double dutyCycle = 0;
  std::size_t hallWarriors = 0;
  float hallBest = 0;

  // From the totals of the slices with (or without) the hall.
  double fightsPerSecond(bool hall) const;
  long long measured() const;
  double ratio() const {
    return fightsPerSecond(true) / fightsPerSecond(false);
  }
};

// Works in a temporary directory: default settings (displaysoup no, the
// shipped benchmark set), a filled and evolved 77 x 21 soup; each slice is
// one evolution run in this process through SystemShell with the real pmars,
// ended after its time by the run's observer, with a HallKeeper (the
// program's duty cycle for this machine, the chart not drawn) or none.
HallRateResult measureHallRate(const HallRateOptions& options,
                               void (*progress)(const std::string&));

}  // namespace quillora::bench
