#include "hall/measuring_plan.h"

#include <gtest/gtest.h>

#include <thread>

#include "testing/fake_clock.h"

namespace quillora {
namespace {

BredChild child(int x, float generation, long fights) {
  BredChild c;
  c.x = x;
  c.y = 1;
  c.path = "soup/" + std::to_string(x);
  c.text = "text " + std::to_string(x);
  c.generation = generation;
  c.fights = fights;
  return c;
}

class MeasuringPlanTest : public ::testing::Test {
 protected:
  // A moment the fake clock never reaches.
  std::int64_t never() { return clock_.nowMicros() + 1'000'000'000'000; }

  FakeClock clock_;
  ProgramContext ctx_;
  MeasuringPlan plan_{clock_};
};

TEST_F(MeasuringPlanTest, TheChildOfTheLongestLineWaitsAndTheFightsCountOn) {
  plan_.offer(child(1, 3, 10), ctx_);
  plan_.offer(child(2, 2, 11), ctx_);  // a shorter line: passed over
  plan_.offer(child(3, 3, 12), ctx_);  // as long: the newer
  EXPECT_EQ(plan_.fights(), 12);
  std::optional<SoupWarrior> taken;
  ASSERT_TRUE(plan_.next(never(), taken));
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->path, "soup/3");
  EXPECT_EQ(taken->text, "text 3");
  EXPECT_EQ(taken->cell, "01_03");  // row, then column
  EXPECT_EQ(taken->fights, 12);
  // Nothing waits now: the row due comes first.
  ASSERT_TRUE(plan_.next(clock_.nowMicros(), taken));
  EXPECT_FALSE(taken);
}

TEST_F(MeasuringPlanTest, AStopEndsEveryWaitUntilTheNextRun) {
  plan_.offer(child(1, 1, 1), ctx_);
  plan_.stop();
  std::optional<SoupWarrior> taken;
  EXPECT_FALSE(plan_.next(never(), taken));
  EXPECT_FALSE(plan_.rest(never()));
  plan_.restart();
  EXPECT_EQ(plan_.fights(), 0);
  EXPECT_TRUE(plan_.rest(clock_.nowMicros()));
  // The run before's candidate is gone with it.
  ASSERT_TRUE(plan_.next(clock_.nowMicros(), taken));
  EXPECT_FALSE(taken);
}

// The measuring thread waits on no clock that does not move: the child
// offered from the run's thread wakes it.
TEST_F(MeasuringPlanTest, AChildOfferedWhileTheThreadWaitsWakesIt) {
  std::optional<SoupWarrior> taken;
  std::thread measuring([&] { EXPECT_TRUE(plan_.next(never(), taken)); });
  plan_.offer(child(5, 1, 7), ctx_);
  measuring.join();
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->path, "soup/5");
}

TEST_F(MeasuringPlanTest, TheBestIsTheHighestWholeMeasurementOfTheRun) {
  struct Step {
    int x;
    float score;
    bool whole;
    int bestX;
  };
  const Step steps[] = {
      {1, 100, true, 1},
      {2, 150, false, 1},  // dropped by the race: never the best
      {3, 120, true, 3},
      {4, 120, true, 3},  // only more than the best replaces it
      {5, 90, true, 3},
  };
  for (const Step& s : steps) {
    SoupWarrior w;
    w.path = "soup/" + std::to_string(s.x);
    plan_.measured(w, {s.score, s.whole, 3});
    ASSERT_TRUE(plan_.best());
    EXPECT_EQ(plan_.best()->path, "soup/" + std::to_string(s.bestX)) << s.x;
  }
  EXPECT_EQ(plan_.takeSample(), (std::vector<float>{100, 150, 120, 120, 90}));
  EXPECT_TRUE(plan_.takeSample().empty());
  EXPECT_EQ(plan_.measuredCount(), 5);
  plan_.restart();
  EXPECT_FALSE(plan_.best());
  EXPECT_EQ(plan_.measuredCount(), 5);  // counted since the plan was made
}

}  // namespace
}  // namespace quillora
