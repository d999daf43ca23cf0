#include "control/run_summary.h"

#include <gtest/gtest.h>

#include <sstream>

#include "testing/fake_clock.h"

namespace quillora {
namespace {

BredChild childAt(long fights) {
  BredChild child;
  child.fights = fights;
  return child;
}

// The run's length is counted on the clock from its start, whatever the
// clock read before it.
TEST(RunSummaryTest, CountsTheRunFromItsStart) {
  FakeClock clock;
  clock.advance(6536);
  std::ostringstream out;
  RunSummary summary(out, clock);
  summary.runStarted();
  clock.advanceMicros(60'500'000);
  summary.childBred(childAt(121));
  summary.runEnded();
  EXPECT_EQ(out.str(), "Run ended: 121 fights in 61 s, 2.0 fights/s\n");
}

// A start that failed ends the run before it began: no fight, no time,
// not the clock's reading since some moment long before.
TEST(RunSummaryTest, ARunThatNeverStartedTookNoTime) {
  FakeClock clock;
  clock.advance(6536);
  std::ostringstream out;
  RunSummary summary(out, clock);
  summary.runEnded();
  EXPECT_EQ(out.str(), "Run ended: 0 fights in 0 s, 0.0 fights/s\n");
}

}  // namespace
}  // namespace quillora
