/*
 * Drives the judge over a fake battle set whose scores are looked up by starting number, with the
 * random draws scripted ahead. The tests check which pairings are started, how many draws are used
 * and which scores come back for which slot. score installs both the scorer and the hook that
 * fills started_, so it comes before the first start.
 */
#include "battle/yardstick_judge.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "testing/fake_battle_set.h"
#include "testing/scripted_random.h"

namespace quillora {
namespace {

const std::vector<std::string> kMembers = {"m0.red", "m1.red", "m2.red"};

// The battles started, and each scored by its number (the first started
// being 1); any other gives no score.
class YardstickJudgeTest : public ::testing::Test {
 protected:
  void score(std::map<int, BattleScores> scores) {
    // The map is captured by value because the scorer is called after this function's parameter is
    // gone.
    inner_.setScorer([scores](const FakeBattleSet::Battle& b)
                         -> std::optional<BattleScores> {
      const auto found = scores.find(b.number);
      if (found == scores.end()) return std::nullopt;
      return found->second;
    });
    inner_.setStartHook([this](const FakeBattleSet::Battle& b,
                               const std::vector<FakeBattleSet::Battle>&) {
      started_.push_back(b.first + " vs " + b.second);
    });
  }

  FakeBattleSet inner_;
  ScriptedRandom random_;
  std::vector<std::string> started_;
};

TEST_F(YardstickJudgeTest,
       AJudgedFightReportsBothWarriorsScoresAgainstOneMember) {
  // The first warrior gives the member a harder fight than the second does,
  // though the member beats both.
  score({{1, {90, 180}}, {2, {40, 250}}});
  YardstickJudge judge(inner_, random_, kMembers);
  random_.push({kJudgeChance - 0.01f, 0.5f});  // judged; member INT(1.5) = 1
  judge.start(4, "a.red", "b.red");
  const std::optional<FinishedBattle> done = judge.waitForFinished();
  ASSERT_TRUE(done && done->scores);
  EXPECT_EQ(done->slot, 4);
  // The first score of each battle is kept, 90 from {90, 180} and 40 from {40, 250}; the member's
  // own 180 and 250 are dropped.
  EXPECT_EQ(done->scores->firstScore, 90);
  EXPECT_EQ(done->scores->secondScore, 40);
  EXPECT_EQ(started_,
            (std::vector<std::string>{"a.red vs m1.red", "b.red vs m1.red"}));
  EXPECT_EQ(judge.inFlight(), 0);
}

TEST_F(YardstickJudgeTest, AFightNotJudgedIsFoughtAsAskedAndDrawsOnce) {
  score({{1, {200, 50}}});
  YardstickJudge judge(inner_, random_, kMembers);
  random_.setStrict(true);
  // A draw equal to the chance leaves the fight unjudged, which pins the boundary.
  random_.push({kJudgeChance});
  judge.start(0, "a.red", "b.red");
  const std::optional<FinishedBattle> done = judge.waitForFinished();
  ASSERT_TRUE(done && done->scores);
  EXPECT_EQ(done->scores->firstScore, 200);
  EXPECT_EQ(started_, std::vector<std::string>{"a.red vs b.red"});
  EXPECT_EQ(random_.draws(), 1u);

  // Without members nothing is drawn and nothing judged.
  YardstickJudge none(inner_, random_, {});
  // Both judges share inner_, so its numbering carries on and this battle is number 2.
  score({{2, {10, 20}}});
  none.start(0, "c.red", "d.red");
  EXPECT_TRUE(none.waitForFinished());
  EXPECT_EQ(random_.draws(), 1u);
}

TEST_F(YardstickJudgeTest, AFirstBattleWithoutScoreEndsTheFightAtOnce) {
  score({});
  YardstickJudge judge(inner_, random_, kMembers);
  random_.push({0.0f, 0.0f});
  judge.start(1, "a.red", "b.red");
  const std::optional<FinishedBattle> done = judge.waitForFinished();
  ASSERT_TRUE(done);
  EXPECT_FALSE(done->scores);
  // The failure is passed on from the battle really fought, so it names the member instead of
  // b.red.
  EXPECT_EQ(done->failure.commandLine, "fake a.red m0.red");
  EXPECT_EQ(inner_.started(), 1);
  EXPECT_EQ(judge.inFlight(), 0);
}

TEST_F(YardstickJudgeTest, AnotherSlotFinishesWhileAFightIsJudged) {
  // Battle 1 is a.red against m2.red, 2 is slot 1's fight, and 3 is b.red against m2.red, started
  // only once 1 has finished.
  score({{1, {100, 150}}, {2, {250, 10}}, {3, {120, 150}}});
  YardstickJudge judge(inner_, random_, kMembers);
  random_.push({0.0f, 0.99f, 0.5f});  // slot 0 judged by m2; slot 1 not
  judge.start(0, "a.red", "b.red");
  judge.start(1, "c.red", "d.red");
  // Slot 0 cannot be reported before its second battle ends, so slot 1 comes out first.
  const std::optional<FinishedBattle> first = judge.waitForFinished();
  ASSERT_TRUE(first && first->scores);
  EXPECT_EQ(first->slot, 1);
  EXPECT_EQ(first->scores->firstScore, 250);
  const std::optional<FinishedBattle> second = judge.waitForFinished();
  ASSERT_TRUE(second && second->scores);
  EXPECT_EQ(second->slot, 0);
  EXPECT_EQ(second->scores->firstScore, 100);
  EXPECT_EQ(second->scores->secondScore, 120);
  EXPECT_EQ(started_.back(), "b.red vs m2.red");
}

}  // namespace
}  // namespace quillora
