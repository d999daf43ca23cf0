#include "platform/deadline.h"

#include <gtest/gtest.h>

#include "testing/fake_clock.h"

namespace quillora {
namespace {

// Passed only once the clock reads later than the deadline, not at it.
TEST(DeadlineTest, PassesOnlyAfterItsMoment) {
  FakeClock clock;
  const Deadline deadline(clock, std::chrono::milliseconds(50));
  EXPECT_FALSE(deadline.passed());
  clock.advanceMicros(50'000);
  EXPECT_FALSE(deadline.passed());
  clock.advanceMicros(1);
  EXPECT_TRUE(deadline.passed());
}

}  // namespace
}  // namespace quillora
