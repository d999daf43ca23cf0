/*
 * Drives a BenchPool by hand: a test asks nextBattle for a pairing, answers it with scored, and
 * then looks at the members, the files in the pool's folder and what take gives to the soup. The
 * scores are made up, so no simulator runs. Each scored must follow a nextBattle, as that is where
 * the candidate is made. The last test puts PoolBattles over a fake battle set to see how the
 * pool's battles share slots with the run's.
 */
#include "control/bench_pool.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/text_file.h"
#include "control/pool_battles.h"
#include "engine/warrior_family.h"
#include "platform/mersenne_random.h"
#include "soup/warrior_header_reader.h"
#include "testing/fake_battle_set.h"
#include "testing/scripted_random.h"
#include "testing/soup_fixtures.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

// The instruction lines and the start offset without the header comments, so that two warriors can
// be compared as programs while their headers differ.
std::string programOf(const std::string& text) {
  std::string program;
  for (const RedcodeLine& line : programLines(text)) {
    program += formatRedcodeLine(line) + "\n";
  }
  return program + std::to_string(programStart(text));
}

class BenchPoolTest : public ::testing::Test {
 protected:
  // These are only paths, with no files written behind them. Three is fewer than kPoolSample, so
  // the sample is the whole set and three scores decide a candidate.
  BenchPoolTest() {
    for (int i = 0; i < 3; ++i)
      bench_.push_back(dir_.file("set" + std::to_string(i)));
  }

  // Fights every battle the pool asks for with the score score(i) for the
  // i-th candidate, until count candidates are decided.
  void decide(BenchPool& pool, RandomSource& random, int count, float score) {
    for (int c = 0; c < count; ++c) {
      for (std::size_t b = 0; b < pool.sample().size(); ++b) {
        const auto battle = pool.nextBattle(random);
        // A failed ASSERT here leaves only decide; the test that called it goes on.
        ASSERT_TRUE(battle);
        EXPECT_EQ(battle->first, pool_ + "/candidate.red");
        EXPECT_EQ(battle->second, pool.sample()[b]);
        pool.scored(score);
      }
    }
  }

  // Stands first because the members below are initialised in order of declaration and take their
  // paths from it.
  TempDir dir_;
  ProgramContext ctx_ = soupContext(dir_.file("soup"));
  std::string pool_ = dir_.file("soup/pool");
  std::vector<std::string> bench_;
  ScriptedRandom random_;
};

TEST_F(BenchPoolTest, TheSampleIsSpreadOverTheSet) {
  std::vector<std::string> twenty;
  for (int i = 0; i < 20; ++i) twenty.push_back(std::to_string(i));
  // The i-th pick is at i * 20 / 8 rounded down: 2.5 gives 2, 7.5 gives 7, 17.5 gives 17.
  EXPECT_EQ(
      BenchPool(ctx_, twenty, pool_).sample(),
      (std::vector<std::string>{"0", "2", "5", "7", "10", "12", "15", "17"}));
  EXPECT_EQ(BenchPool(ctx_, bench_, pool_).sample(), bench_);
  // An empty set gives no battles, so the pool never gets a member and is not ready even when
  // enough fights have passed.
  BenchPool none(ctx_, {}, pool_);
  EXPECT_EQ(none.nextBattle(random_), std::nullopt);
  EXPECT_FALSE(none.ready(kPoolEvery));
}

TEST_F(BenchPoolTest, FillsWithRandomWarriorsThenKeepsTheBest) {
  BenchPool pool(ctx_, bench_, pool_);
  // Every draw 0.5: eight equal random warriors of three lines.
  for (int i = 0; i < kPoolSize; ++i) decide(pool, random_, 1, 100 + i);
  ASSERT_EQ(pool.members().size(), static_cast<std::size_t>(kPoolSize));
  EXPECT_EQ(pool.members().front().score, 107);
  EXPECT_EQ(pool.members().back().score, 100);
  EXPECT_EQ(programLines(pool.members().front().text).size(), 3u);
  EXPECT_NE(pool.members().front().text.find(";parent random\r\n"),
            std::string::npos);

  // Full: a mutant of a member, no better than the weakest, stays out.
  MersenneRandom mersenne;
  // Seeded, so that the draws vary from here on yet are the same in each run of the test.
  mersenne.seed(7);
  // A mean of 100 only equals the weakest member's, and a tie does not displace it.
  decide(pool, mersenne, 1, 100);
  EXPECT_EQ(pool.members().back().score, 100);
  // All eight members are still the same random program, so the first one's text stands for
  // whichever parent is drawn.
  const std::string random = pool.members().front().text;
  // One better than the weakest takes its place, in order of score.
  decide(pool, mersenne, 1, 103.5f);
  ASSERT_EQ(pool.members().size(), static_cast<std::size_t>(kPoolSize));
  EXPECT_EQ(pool.members().back().score, 101);
  // With 100 gone the order is 107, 106, 105, 104, 103.5, 103, 102, 101, which puts the mutant at
  // index 4 and, as files count from 1, in member-5.red.
  const BenchPool::Member& mutant = pool.members()[4];
  EXPECT_EQ(mutant.score, 103.5f);
  EXPECT_NE(programOf(mutant.text), programOf(random));
  EXPECT_EQ(scanWarriorHeader(mutant.text).generation, 1);
  EXPECT_NE(mutant.text.find(";parent pool\r\n"), std::string::npos);

  // The pool outlives the run, ranks and scores kept.
  EXPECT_NE(slurp(pool_ + "/member-5.red").find(";pool 103.5\r\n"),
            std::string::npos);
  BenchPool again(ctx_, bench_, pool_);
  ASSERT_EQ(again.members().size(), static_cast<std::size_t>(kPoolSize));
  EXPECT_EQ(again.members()[4].text, mutant.text);
  EXPECT_EQ(again.members()[4].score, 103.5f);
  EXPECT_EQ(again.members().front().score, 107);
}

TEST_F(BenchPoolTest, ThePoolsBestEntersAsALineOfItsOwn) {
  BenchPool pool(ctx_, bench_, pool_);
  EXPECT_FALSE(pool.ready(kPoolEvery));  // nothing to send yet
  decide(pool, random_, 2, 120);
  // Nothing has been sent yet, so the first entrant is due at fight 1000 and not at 999. Two
  // members are enough; the pool need not be full.
  EXPECT_FALSE(pool.ready(kPoolEvery - 1));
  ASSERT_TRUE(pool.ready(kPoolEvery));
  // Column 4, row 2; the file name puts the row first, hence 02_04.red below.
  const CellFile cell = cellFile(ctx_, 4, 2);
  const std::optional<std::string> sent = pool.take(random_, cell, kPoolEvery);
  ASSERT_TRUE(sent);
  EXPECT_EQ(programOf(*sent), programOf(pool.members().front().text));
  const WarriorHeader header = scanWarriorHeader(*sent);
  EXPECT_EQ(header.origin, "02_04.red");
  EXPECT_EQ(header.species, "02_04.red");
  EXPECT_NE(sent->find(";parent pool\r\n;generation 0\r\n"), std::string::npos);
  EXPECT_TRUE(sent->ends_with(";entrant pool 120 at fight 1000\r\n")) << *sent;
  EXPECT_FALSE(pool.ready(2 * kPoolEvery - 1));
}

TEST_F(BenchPoolTest, ThePoolsBattlesWaitInTheRunsSlots) {
  BenchPool pool(ctx_, bench_, pool_);
  FakeBattleSet fake;
  std::vector<std::string> fought;
  fake.setScorer([&](const FakeBattleSet::Battle& b) {
    fought.push_back(b.first + " " + b.second);
    return std::optional<BattleScores>(BattleScores{90, 60});
  });
  PoolBattles battles(fake, pool, random_);
  // The first kPoolShare - 1 battles of the run pass with no battle of the pool among them; the
  // next start brings one.
  for (int i = 1; i < kPoolShare; ++i) {
    battles.start(0, "a", "b");
    ASSERT_EQ(battles.waitForFinished()->slot, 0);
  }
  EXPECT_EQ(fought.size(), static_cast<std::size_t>(kPoolShare - 1));
  fought.clear();
  battles.start(1, "c", "d");
  // The waiting pool battle and the run's own count as one, so the caller sees only the battle it
  // started.
  EXPECT_EQ(battles.inFlight(), 1);
  const std::optional<FinishedBattle> done = battles.waitForFinished();
  ASSERT_TRUE(done && done->scores);
  EXPECT_EQ(done->slot, 1);
  EXPECT_EQ(done->scores->firstScore, 90);
  EXPECT_EQ(fought, (std::vector<std::string>{
                        pool_ + "/candidate.red " + bench_[0], "c d"}));
  EXPECT_EQ(battles.inFlight(), 0);

  // A pool battle without a score ends the fight it stood before.
  for (int i = 1; i < kPoolShare; ++i) {
    battles.start(0, "a", "b");
    battles.waitForFinished();
  }
  fake.setScorer([](const FakeBattleSet::Battle&) {
    return std::optional<BattleScores>();
  });
  battles.start(2, "e", "f");
  const std::optional<FinishedBattle> failed = battles.waitForFinished();
  ASSERT_TRUE(failed);
  EXPECT_FALSE(failed->scores);
  EXPECT_EQ(failed->slot, 2);
  EXPECT_EQ(battles.inFlight(), 0);
  // Only one of the candidate's three battles has been scored (the 90 above), so it is still
  // undecided and no member.
  EXPECT_TRUE(pool.members().empty());
}

}  // namespace
}  // namespace quillora
