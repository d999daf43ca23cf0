/*
 * Tests the margin of isCloseFight by itself, then CloseFightRematch over a FakeBattleSet whose
 * battles are scored by the order of their start. A rematch takes the next number, so a test
 * decides the result of each battle of a fight beforehand. The number of battles started in the
 * inner set shows how often a fight was really fought, and inFlight() that nothing is left over.
 */
#include "battle/close_fight_rematch.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "testing/fake_battle_set.h"

namespace quillora {
namespace {

TEST(CloseFightTest, CloseMeansWithinOneStandardDeviationOfChance) {
  struct Case {
    float first, second, rounds;
    bool close;
  };
  const Case cases[] = {
      {150, 150, 100, true},   // every round decided, even
      {160, 140, 100, true},   // 20 apart, margin 30
      {165, 135, 100, false},  // 30 apart: the margin itself is not close
      {100, 100, 100, false},  // ties only: more rounds change nothing
      {110, 105, 100, true},   // 15 decided rounds: margin 11.6
      {112, 100, 100, false},  // 12 decided rounds: margin 10.4
      {160, 140, 400, false},  // 400 decided rounds: margin 15 per 100
      {150, 150, 0, false},
  };
  for (const Case& c : cases) {
    // The stream text names the case, since the loop has no other label for it.
    EXPECT_EQ(isCloseFight(c.first, c.second, c.rounds), c.close)
        << c.first << " " << c.second << " " << c.rounds;
  }
}

// Battles scored by their number, the first started being 1; any other
// gives no score.
void scoreByNumber(FakeBattleSet& battles, std::map<int, BattleScores> scores) {
  // The map is copied into the scorer, which goes on being called after this function has
  // returned.
  battles.setScorer(
      [scores](const FakeBattleSet::Battle& b) -> std::optional<BattleScores> {
        const auto found = scores.find(b.number);
        if (found == scores.end()) return std::nullopt;
        return found->second;
      });
}

TEST(CloseFightRematchTest, AClearFightIsFoughtOnce) {
  FakeBattleSet inner;
  // 50 rounds are decided, so the margin is about 21 and 150 apart is clear.
  scoreByNumber(inner, {{1, {200, 50}}});
  CloseFightRematch battles(inner, 100);
  battles.start(3, "a.red", "b.red");
  const std::optional<FinishedBattle> done = battles.waitForFinished();
  ASSERT_TRUE(done && done->scores);
  EXPECT_EQ(done->slot, 3);
  EXPECT_EQ(done->scores->firstScore, 200);
  EXPECT_EQ(done->scores->secondScore, 50);
  EXPECT_EQ(inner.started(), 1);
  EXPECT_EQ(battles.inFlight(), 0);
}

TEST(CloseFightRematchTest, ACloseFightIsFoughtFourTimesAndDecidedByTheMean) {
  std::vector<FakeBattleSet::Battle> started;
  FakeBattleSet inner;
  // Battle 1 is close: 10 apart with a margin of about 28. Battle 2 is clear by itself, yet
  // battles 3 and 4 must follow. The means are 600 / 4 = 150 and 500 / 4 = 125.
  scoreByNumber(
      inner,
      {{1, {150, 140}}, {2, {200, 50}}, {3, {150, 150}}, {4, {100, 160}}});
  inner.setStartHook(
      [&](const FakeBattleSet::Battle& b,
          const std::vector<FakeBattleSet::Battle>&) { started.push_back(b); });
  CloseFightRematch battles(inner, 100);
  battles.start(2, "a.red", "b.red");
  const std::optional<FinishedBattle> done = battles.waitForFinished();
  ASSERT_TRUE(done && done->scores);
  EXPECT_EQ(done->slot, 2);
  // A rematch that is not close itself still counts: the mean decides.
  EXPECT_EQ(done->scores->firstScore, 150);
  EXPECT_EQ(done->scores->secondScore, 125);
  ASSERT_EQ(started.size(), 4u);
  // Each rematch keeps the slot and the order of the warriors, so the sums belong to the same
  // sides throughout.
  for (const FakeBattleSet::Battle& b : started) {
    EXPECT_EQ(b.slot, 2);
    EXPECT_EQ(b.first, "a.red");
    EXPECT_EQ(b.second, "b.red");
  }
  EXPECT_EQ(battles.inFlight(), 0);
}

TEST(CloseFightRematchTest, ARematchWithoutScoreEndsItsFightAtOnce) {
  FakeBattleSet inner;
  // Battle 2, the first rematch, has no entry and so no score.
  scoreByNumber(inner, {{1, {150, 140}}});
  CloseFightRematch battles(inner, 100);
  battles.start(0, "a.red", "b.red");
  const std::optional<FinishedBattle> done = battles.waitForFinished();
  ASSERT_TRUE(done);
  EXPECT_FALSE(done->scores);
  // The failure of the inner battle comes through unchanged, and the score of battle 1 is dropped.
  EXPECT_EQ(done->failure.commandLine, "fake a.red b.red");
  EXPECT_EQ(inner.started(), 2);
  EXPECT_EQ(battles.inFlight(), 0);
}

// A slot's rematches wait behind the battles already in flight, and a fight
// of another slot that ends meanwhile is reported first.
TEST(CloseFightRematchTest, OtherSlotsFinishWhileAFightIsFoughtAgain) {
  FakeBattleSet inner;
  // Slot 0 takes battles 1, 3, 4 and 5, slot 1 only battle 2. The first wait sees battle 1 finish,
  // starts battle 3 for it and then returns battle 2.
  scoreByNumber(inner, {{1, {150, 150}},
                        {2, {250, 10}},
                        {3, {150, 150}},
                        {4, {150, 150}},
                        {5, {150, 150}}});
  CloseFightRematch battles(inner, 100);
  battles.start(0, "a.red", "b.red");
  battles.start(1, "c.red", "d.red");
  const std::optional<FinishedBattle> first = battles.waitForFinished();
  ASSERT_TRUE(first && first->scores);
  EXPECT_EQ(first->slot, 1);
  EXPECT_EQ(first->scores->firstScore, 250);
  // The rematch of slot 0 is under way although the caller has had no word of that fight.
  EXPECT_EQ(battles.inFlight(), 1);
  const std::optional<FinishedBattle> second = battles.waitForFinished();
  ASSERT_TRUE(second && second->scores);
  EXPECT_EQ(second->slot, 0);
  EXPECT_EQ(second->scores->firstScore, 150);
  EXPECT_EQ(inner.started(), 5);
}

TEST(CloseFightRematchTest, AnInterruptLeavesTheFightToBeAborted) {
  FakeBattleSet inner;
  scoreByNumber(inner, {{1, {150, 150}}});
  int waits = 0;
  // The first choice finishes battle 1, which is close and starts a rematch; the second, -1,
  // stands for an interrupt while that rematch runs.
  inner.setChooser([&](const std::vector<FakeBattleSet::Battle>&) {
    return ++waits == 1 ? 0 : -1;
  });
  CloseFightRematch battles(inner, 100);
  battles.start(0, "a.red", "b.red");
  EXPECT_FALSE(battles.waitForFinished());
  // The rematch counts as in flight, so the caller can see that there is still something to abort.
  EXPECT_EQ(battles.inFlight(), 1);
  battles.abortAll();
  EXPECT_EQ(inner.aborted(), 1);
  EXPECT_EQ(battles.inFlight(), 0);
}

}  // namespace
}  // namespace quillora
