// The cost of the hall of fame to evolution: the program's own run loop on
// the default soup with the real simulator, in alternating slices of time
// with the hall kept and without it, and the fights per second of each; and
// how many candidates the hall examines meanwhile, against the broad set and
// as it was before it (against nanotest/ through the shell).
#pragma once

#include <string>
#include <vector>

namespace quillora::bench {

struct HallRateOptions {
  // A third each without the hall, with it against the broad set and with
  // it as before, in the order broad off before before off broad ...
  int slices = 12;
  double sliceSeconds = 8;
  // Fights that evolve the filled soup before the first slice, so that its
  // battles no longer grow longer from slice to slice.
  long long evolveFights = 4000;
  // Seconds each hall measures before the slices, so that it is full.
  double warmSeconds = 20;
  // Battles in flight, on resident simulators as the program fights them.
  int jobs = 1;
  // The set the hall measures against ("" for the repository's nanozoo).
  std::string hallBench;
};

enum class HallKind { kOff, kBroad, kBefore };

struct HallRateSlice {
  HallKind hall = HallKind::kOff;
  long long fights = 0;
  double seconds = 0;
  long long measured = 0;  // warriors the hall measured in the slice
};

struct HallRateResult {
  std::vector<HallRateSlice> slices;
  unsigned cores = 0;
  int jobs = 1;
  std::string against;  // the broad hall's yardstick
  double dutyCycle = 0;
  std::size_t hallWarriors = 0;
  float hallBest = 0;

  // From the totals of the slices of one kind.
  double fightsPerSecond(HallKind kind) const;
  // The median of those slices' rates, which a load spike of the shared
  // machine in one slice moves less.
  double medianFightsPerSecond(HallKind kind) const;
  // Candidates examined per minute of the slices of one kind.
  double examinedPerMinute(HallKind kind) const;
  double ratio() const {
    return fightsPerSecond(HallKind::kBroad) / fightsPerSecond(HallKind::kOff);
  }
};

// Works in a temporary directory: default settings (displaysoup no), a
// filled and evolved 77 x 21 soup; each slice is one evolution run in this
// process with options.jobs battles in flight on resident pmars servers,
// ended after its time by the run's observer, with a HallKeeper (the
// program's duty cycle for this machine, the chart not drawn, measuring on a
// resident server against options.hallBench, or through the shell against
// nanotest/ as before) or none.
HallRateResult measureHallRate(const HallRateOptions& options,
                               void (*progress)(const std::string&));

}  // namespace quillora::bench
