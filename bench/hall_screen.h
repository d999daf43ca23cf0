// Whether the hall's first pass (a fifth of its set) drops warriors that
// would have entered the hall: the soup's distinct warriors, each measured
// against the whole set and against the first pass, fed in turn to a hall
// kept exactly and to one that screens as the hall keeper does.
#pragma once

#include <string>

namespace quillora::bench {

struct HallScreenOptions {
  int candidates = 150;
  long long evolveFights = 30000;  // at -j 8, from a filled 77 x 21 soup
  int hallSize = 20;
  std::string hallBench;  // "" for the repository's nanozoo
};

struct HallScreenResult {
  std::string against;
  int candidates = 0;
  double meanGap = 0;  // mean |first pass - whole|
  double maxGap = 0;   // largest (whole - first pass)
  int screenedOut = 0;
  // Screened out though their whole score would have entered the hall.
  int dropped = 0;
  // Of the exact hall's members at the end, those in the screened hall.
  int sameMembers = 0;
  int hallSize = 0;
  long long battlesExact = 0;
  long long battlesScreened = 0;
};

HallScreenResult measureHallScreen(const HallScreenOptions& options,
                                   void (*progress)(const std::string&));

}  // namespace quillora::bench
