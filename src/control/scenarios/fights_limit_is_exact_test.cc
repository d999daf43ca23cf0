// --fights N with several battles in flight: exactly N battles start and N
// children are bred, whatever order the battles finish in.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "control/evolution_run.h"
#include "control/fan_out_observer.h"
#include "control/fight_limit.h"
#include "platform/mersenne_random.h"
#include "testing/fake_battle_set.h"
#include "testing/headless_run_settings.h"
#include "testing/null_console.h"
#include "testing/recording_shell.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

// Counts the children bred.
class ChildCount final : public RunObserver {
 public:
  void childBred(const BredChild& child) override {
    // Counted here, apart from the number the run reports in child.fights, so that a child
    // announced twice or not at all makes the two disagree.
    ++children;
    lastFights = child.fights;
  }
  long children = 0;
  long lastFights = 0;
};

struct Case {
  int jobs;
  long fights;
  bool lastStartedFirst;  // the newest battle finishes first
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << "-j " << c.jobs << ", --fights " << c.fights
       << (c.lastStartedFirst ? ", newest first" : ", oldest first");
}

// GoogleTest accepts only letters, digits and underscores in these names and needs each to be
// unique: Case{4, 3, true} becomes "j4_fights3_newestFirst".
std::string nameOf(const ::testing::TestParamInfo<Case>& info) {
  std::string name = "j";
  name += std::to_string(info.param.jobs);
  name += "_fights";
  name += std::to_string(info.param.fights);
  name += info.param.lastStartedFirst ? "_newestFirst" : "_oldestFirst";
  return name;
}

class FightLimitTest : public ::testing::TestWithParam<Case> {};

TEST_P(FightLimitTest, StartsExactlyTheFightsAskedFor) {
  const Case c = GetParam();
  TempDir dir;
  Context ctx;
  placeHeadlessRun(ctx.settings, dir, 20, 10);
  computeDerivedValues(ctx);
  NullConsole console;
  RecordingShell shell;
  MersenneRandom random;
  random.seed(5);
  FakeBattleSet battles;
  if (c.lastStartedFirst) {
    // The result is an index into flights; with a single battle in flight it is 0.
    battles.setChooser([](const std::vector<FakeBattleSet::Battle>& flights) {
      return static_cast<int>(flights.size()) - 1;
    });
  }
  FightLimit limit(c.fights);
  ChildCount count;
  // RunOptions holds one observer pointer, so the counter and the limit share it through this
  // fan-out.
  FanOutObserver observers{&count, &limit};
  RunOptions options;
  options.jobs = c.jobs;
  options.observer = &observers;

  const RunOutcome outcome =
      evolutionRun(ctx, console, random, battles, options);

  EXPECT_EQ(outcome.end, RunEnd::kStopFileGone);
  EXPECT_EQ(battles.started(), c.fights);
  // Equal to the number started: battles still in flight when the limit is reached are finished,
  // not dropped.
  EXPECT_EQ(battles.finished(), c.fights);
  EXPECT_EQ(count.children, c.fights);
  // Holds for newest first too, where an early battle finishes last, so fights follows the
  // children bred and not the order of starting.
  EXPECT_EQ(count.lastFights, c.fights);
  // With fewer fights than jobs the slots cannot all fill: 4 jobs and 3 fights never have more
  // than 3 battles in flight.
  if (c.jobs > 1 && c.fights >= c.jobs) {
    EXPECT_EQ(battles.mostInFlight(), c.jobs);
  }
}

INSTANTIATE_TEST_SUITE_P(
    AnyJobs, FightLimitTest,
    ::testing::Values(Case{1, 10, false}, Case{2, 10, false}, Case{2, 10, true},
                      Case{4, 10, false}, Case{4, 10, true}, Case{4, 1, false},
                      Case{4, 3, true}, Case{14, 1, false}),
    nameOf);

}  // namespace
}  // namespace quillora
