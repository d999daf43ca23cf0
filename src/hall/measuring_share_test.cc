/*
 * Tables of core counts hold the hall's share of time and its number of battles to worked-out
 * values.
 */
#include "hall/measuring_share.h"

#include <gtest/gtest.h>

namespace quillora {
namespace {

TEST(MeasuringShareTest, TheHallMeasuresLessOnASmallMachine) {
  struct Case {
    unsigned cores;
    double dutyCycle;
  };
  for (const Case c :
       {Case{1, 0.2}, Case{2, 0.5}, Case{3, 0.5}, Case{4, 1}, Case{15, 1}}) {
    EXPECT_EQ(measuringDutyCycle(c.cores), c.dutyCycle) << c.cores;
  }
}

TEST(MeasuringShareTest, TheHallsBattlesTakeHalfTheCoresTheRunLeaves) {
  struct Case {
    unsigned cores;
    int jobs;
    int servers;
  };
  // 15 cores with 7 jobs leave 6, half of which is 3; with 14 jobs nothing is left and the floor
  // of 2 holds, while 64 cores with 1 job give 30, cut to 6.
  const Case cases[] = {
      {1, 1, 1},   {2, 1, 1},  {4, 1, 2},  {8, 1, 2},  {15, 1, 6},
      {15, 14, 2}, {15, 7, 3}, {15, 5, 4}, {64, 1, 6},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(measuringServers(c.cores, c.jobs), c.servers)
        << c.cores << " cores, " << c.jobs << " jobs";
  }
}

}  // namespace
}  // namespace quillora
