// Whether the hall's race drops warriors that would have entered the hall:
// the soup's distinct warriors, each measured against the whole set, fed in
// turn to a hall kept exactly and to one that races each against its
// weakest member as the hall keeper does.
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
  int screenedOut = 0;  // dropped by the race
  // Dropped by the race though their whole score would have entered.
  int dropped = 0;
  // Raced to the whole set with a score other than their whole one.
  int mismatched = 0;
  double maxGap = 0;  // of the dropped: whole score above the partial one
  // Of the exact hall's members at the end, those in the raced hall.
  int sameMembers = 0;
  int hallSize = 0;
};

HallScreenResult measureHallScreen(const HallScreenOptions& options,
                                   void (*progress)(const std::string&));

}  // namespace quillora::bench
