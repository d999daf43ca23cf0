/*
 * Checks the planning rules with fixed numbers in place of a clock, a folder or a thread. Most
 * tests walk a table of inputs and expected results and attach the inputs to a failure, so that
 * the failing case can be told from the others. The cases sit on the edges of each rule: ties, the
 * last value before a result changes, zero time and empty samples.
 */
#include "hall/hall_plan.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quillora {
namespace {

TEST(HallPlanTest, TheChildOfTheLongestLineOfWinnersIsMeasuredNext) {
  struct Case {
    std::optional<float> pending;
    float child;
    bool takes;
  };
  const Case cases[] = {
      {std::nullopt, 0, true},  // nothing waits
      {std::nullopt, 7, true},
      {3, 4, true},
      {3, 3, true},  // a tie: the newer
      {3, 2.5f, false},
      {100, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << (c.pending ? std::to_string(*c.pending) : "none") << " "
                 << c.child);
    EXPECT_EQ(takesCandidatesPlace(c.pending, c.child), c.takes);
  }
}

TEST(HallPlanTest, EveryFourthMeasurementRechecksTheBestCell) {
  // Covers three full periods from 1; 0 is no measurement, though 0 % 4 would count as a recheck.
  for (long n = 1; n <= 12; ++n) {
    EXPECT_EQ(isRecheck(n), n == 4 || n == 8 || n == 12) << n;
  }
}

TEST(HallPlanTest, AMeasurementIsKnownByItsProgramAndItsYardstick) {
  // The two unequal keys below each change one part only, so a key that ignored either part would
  // fail.
  const std::string a = measurementKey("0123456789ab", "set (3), 10 rounds");
  EXPECT_EQ(a, measurementKey("0123456789ab", "set (3), 10 rounds"));
  EXPECT_NE(a, measurementKey("0123456789ab", "set (3), 20 rounds"));
  EXPECT_NE(a, measurementKey("0123456789ac", "set (3), 10 rounds"));
}

// Microseconds, with an interval of 60 s.
TEST(HallPlanTest, TheNextRowIsAnIntervalOnButNeverCloseBehindALateOne) {
  constexpr std::int64_t kMinute = 60'000'000;
  struct Case {
    std::int64_t due;
    std::int64_t now;
    std::int64_t next;
  };
  // At the edge both terms agree: due + interval and now + interval / 2 are 2 minutes. One
  // microsecond later the second term wins, which gives 2 minutes and 1 microsecond.
  const Case cases[] = {
      {kMinute, kMinute, 2 * kMinute},                // on time
      {kMinute, kMinute + 1000, 2 * kMinute},         // a little late
      {kMinute, kMinute + kMinute / 2, 2 * kMinute},  // the edge
      {kMinute, kMinute + kMinute / 2 + 1, 2 * kMinute + 1},
      {kMinute, 5 * kMinute, 5 * kMinute + kMinute / 2},  // long late
  };
  for (const Case& c : cases) {
    EXPECT_EQ(nextRowDue(c.due, c.now, kMinute), c.next) << c.now;
  }
}

TEST(HallPlanTest, TheRestKeepsTheMeasuringToItsDutyCycle) {
  struct Case {
    std::int64_t spent;
    double dutyCycle;
    std::int64_t rest;
  };
  const Case cases[] = {
      {1000, 1, 0}, {1000, 0.5, 1000}, {1000, 0.2, 4000},
      {0, 0.2, 0},  {3, 0.5, 3},       {1'000'000, 0.25, 3'000'000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(restAfter(c.spent, c.dutyCycle), c.rest)
        << c.spent << " at " << c.dutyCycle;
  }
}

TEST(HallPlanTest, ARowCountsOnFromTheLogAndRatesTheTimeSinceTheRowBefore) {
  // The figures are chosen so that a mix-up shows: the row's rate is 500 / 20 s = 25 while the
  // run's would be 900 / 30 s = 30, and the hall's best of 160 differs from the sample's 150. The
  // mean is (120 + 150 + 90) / 3 = 120.
  RowFacts facts;
  facts.time = "2026-12-24T09:41:07";
  facts.baseElapsed = 100;
  facts.baseFights = 5000;
  facts.runMicros = 30'000'000;
  facts.runFights = 900;
  facts.rowMicros = 20'000'000;
  facts.rowFights = 500;
  facts.best = 160;
  facts.sample = {120, 150, 90};
  facts.species = 7;
  facts.meanLength = 3.5;
  ProgressRow want;
  want.time = "2026-12-24T09:41:07";
  want.elapsed = 130;
  want.fights = 5900;
  want.fightsPerSecond = 25;
  want.bestScore = 160;
  want.sampleBest = 150;
  want.sampleMean = 120;
  want.sampleSize = 3;
  want.species = 7;
  want.meanLength = 3.5;
  EXPECT_EQ(progressRow(facts), want);

  // No time since the row before, nothing measured, an empty hall.
  RowFacts bare;
  // Fights without elapsed time: dividing 10 by rowMicros of 0 would give infinity, so the rate
  // has to come out as 0.
  bare.runFights = 10;
  bare.rowFights = 10;
  const ProgressRow row = progressRow(bare);
  EXPECT_EQ(row.fightsPerSecond, 0);
  EXPECT_EQ(row.sampleSize, 0);
  EXPECT_FALSE(row.sampleBest);
  EXPECT_FALSE(row.sampleMean);
  EXPECT_FALSE(row.bestScore);
  EXPECT_EQ(row.fights, 10);
}

TEST(HallPlanTest, ARowsLineNamesTheBestItsSetAndItsStandingWhenThereIsOne) {
  // One row serves all the cases, and only its bestScore changes between them. The rate of 19.96
  // also checks the rounding to 20.0.
  ProgressRow row;
  row.fights = 1200;
  row.fightsPerSecond = 19.96;
  struct Case {
    std::optional<float> best;
    std::string file;
    std::string against;
    std::string standing;
    std::string line;
  };
  const Case cases[] = {
      {std::nullopt, "", "", "", "hall 09:41:07  fights 1200  20.0 fights/s"},
      {150.5f, "hall/a.red", "", "",
       "hall 09:41:07  fights 1200  20.0 fights/s  best 150.5  hall/a.red"},
      {150, "hall/a.red", "nanozoo (163 warriors), 250 rounds",
       "better than 3 of 9 set members",
       "hall 09:41:07  fights 1200  20.0 fights/s  best 150 against nanozoo "
       "(163 warriors), 250 rounds  hall/a.red  better than 3 of 9 set "
       "members"},
  };
  for (const Case& c : cases) {
    row.bestScore = c.best;
    EXPECT_EQ(progressRowLine(row, "09:41:07", c.file, c.against, c.standing),
              c.line);
  }
}

}  // namespace
}  // namespace quillora
