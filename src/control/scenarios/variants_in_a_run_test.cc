// The breeding variants in a run: on a 3 x 3 soup with a scripted random
// source and battles whose scores the test gives, what each variant picks
// and what it writes after one fight.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "base/text_file.h"
#include "battle/yardstick_judge.h"
#include "control/evolution_run.h"
#include "control/fight_limit.h"
#include "control/opponent_archive.h"
#include "control/yardstick_opponents.h"
#include "platform/mersenne_random.h"
#include "testing/fake_battle_set.h"
#include "testing/fake_console.h"
#include "testing/recording_shell.h"
#include "testing/scripted_random.h"
#include "testing/soup_fixtures.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

class BreedingVariantsRunTest : public ::testing::Test {
 protected:
  BreedingVariantsRunTest()
      : ctx_{soupContext(dir_.file("soup"), 3, 3), MenuState{}} {
    std::filesystem::create_directory(ctx_.settings.soupdir);
    Settings& s = ctx_.settings;
    zeroChances(s);
    s.attraction = 1;
    s.flipstart = 1;
    s.deletefile = dir_.file("DeleteMe");
    s.tempbase = dir_.file("qltemp");
    computeDerivedValues(ctx_);
    for (int y = 1; y <= 3; ++y) {
      for (int x = 1; x <= 3; ++x) put(x, y, 0, 0);
    }
  }

  // A one-line warrior of generation x + 10 y with its win record.
  void put(int x, int y, int wins, int score) {
    WarriorContent w;
    w.generation = static_cast<float>(x + 10 * y);
    w.lines = {"mov.i  $    0 , $    1"};
    if (wins > 0) {
      w.trailer = {";wins " + std::to_string(wins),
                   ";score " + std::to_string(score)};
    }
    spit(cellPath(ctx_, x, y), warriorText(ctx_, cellFileName(ctx_, x, y), w));
  }

  std::string cell(int x, int y) const { return slurp(cellPath(ctx_, x, y)); }

  // One fight of the cell in column 2, row 2 against its neighbour to the
  // right (the first three draws), then the variant's own draws; past them
  // every draw is 0.5, which no chance of the settings passes.
  RunOutcome fightOnce(const BreedingVariants& variants,
                       std::initializer_list<float> variantDraws,
                       const std::string& hallBench = "") {
    random_.push({pick(1, 3), pick(1, 3), pick(3, 8)});
    random_.push(variantDraws);
    FightLimit limit(1);
    RunOptions options;
    options.observer = &limit;
    options.variants = variants;
    options.hallBench = hallBench;
    return evolutionRun(ctx_, console_, random_, battles_, options);
  }

  TempDir dir_;
  Context ctx_;
  FakeConsole console_{25, 80};
  RecordingShell shell_;
  ScriptedRandom random_;
  FakeBattleSet battles_;
};

TEST_F(BreedingVariantsRunTest, ACloseFightIsDecidedByTheMeanOfFourBattles) {
  const BattleScores scores[] = {{150, 150}, {200, 50}, {150, 150}, {100, 170}};
  int battle = 0;
  battles_.setScorer([&](const FakeBattleSet::Battle&) {
    return std::optional<BattleScores>(scores[battle++]);
  });
  BreedingVariants variants;
  variants.closeRounds = true;
  EXPECT_EQ(fightOnce(variants, {}).end, RunEnd::kStopFileGone);
  EXPECT_EQ(battles_.started(), 4);
  EXPECT_NE(console_.transcript().find("02_02 vs 02_03: 150 130  "
                                       "02_02-->02_03"),
            std::string::npos)
      << console_.transcript();
  EXPECT_NE(cell(3, 2).find(";parent 02_02.red\r\n"), std::string::npos);
  EXPECT_NE(cell(2, 2).find(";wins 1\r\n;score 150\r\n"), std::string::npos);
}

TEST_F(BreedingVariantsRunTest, AnArchiveWarriorFightsInTheNeighboursPlace) {
  struct Case {
    const char* what;
    BattleScores scores;
    CellPos child, parent;
  };
  const Case cases[] = {
      {"the archive warrior wins: the neighbour breeds into the cell",
       {80, 200},
       {2, 2},
       {3, 2}},
      {"the cell wins: it breeds into the neighbour",
       {200, 80},
       {3, 2},
       {2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int x = 2; x <= 3; ++x) put(x, 2, 0, 0);
    const std::string member = soupFilePath(ctx_, "archive/000001.red");
    std::filesystem::create_directories(soupFilePath(ctx_, kArchiveDir));
    spit(member, cell(1, 1));
    std::string second;
    battles_.setScorer([&](const FakeBattleSet::Battle& b) {
      second = b.second;
      return std::optional<BattleScores>(c.scores);
    });
    BreedingVariants variants;
    variants.archiveOpponents = true;
    // A battle against the archive, its first member.
    fightOnce(variants, {0.05f, 0.0f});
    EXPECT_EQ(second, member);
    const std::string parent = cellFileName(ctx_, c.parent.x, c.parent.y);
    EXPECT_NE(cell(c.child.x, c.child.y).find(";parent " + parent + "\r\n"),
              std::string::npos)
        << cell(c.child.x, c.child.y);
    // The soup's side of the fight is on the record as its winner.
    EXPECT_NE(cell(c.parent.x, c.parent.y).find(";wins 1\r\n"),
              std::string::npos);
    EXPECT_EQ(slurp(member), cell(1, 1));
  }
}

TEST_F(BreedingVariantsRunTest, AYardstickMemberFightsInTheNeighboursPlace) {
  // The hall's set of two members: the second is drawn (INT(0.5 x 2) = 1).
  const std::string set = dir_.file("zoo");
  std::filesystem::create_directory(set);
  spit(set + "/a.red", cell(1, 1));
  spit(set + "/b.red", cell(1, 3));
  std::vector<std::string> seconds;
  battles_.setScorer([&](const FakeBattleSet::Battle& b) {
    seconds.push_back(b.second);
    return std::optional<BattleScores>(BattleScores{80, 200});
  });
  BreedingVariants variants;
  variants.yardstickOpponents = true;
  fightOnce(variants, {kYardstickChance - 0.01f, 0.5f}, set);
  EXPECT_EQ(seconds, std::vector<std::string>{set + "/b.red"});
  // The member won: the neighbour breeds into the cell, and the member's
  // file is as it was.
  EXPECT_NE(cell(2, 2).find(";parent " + cellFileName(ctx_, 3, 2) + "\r\n"),
            std::string::npos)
      << cell(2, 2);
  EXPECT_NE(cell(3, 2).find(";wins 1\r\n"), std::string::npos);
  EXPECT_EQ(slurp(set + "/b.red"), cell(1, 3));

  // A draw at the chance itself keeps the neighbour.
  seconds.clear();
  fightOnce(variants, {kYardstickChance}, set);
  EXPECT_EQ(seconds, std::vector<std::string>{cellPath(ctx_, 3, 2)});
}

TEST_F(BreedingVariantsRunTest, AJudgedFightGoesToTheBetterAgainstTheMember) {
  const std::string set = dir_.file("zoo");
  std::filesystem::create_directory(set);
  spit(set + "/a.red", cell(1, 1));
  std::vector<std::string> seconds;
  // The neighbour does better against the member than the cell does.
  const BattleScores scores[] = {{60, 220}, {140, 130}};
  battles_.setScorer([&](const FakeBattleSet::Battle& b) {
    seconds.push_back(b.second);
    return std::optional<BattleScores>(scores[seconds.size() - 1]);
  });
  BreedingVariants variants;
  variants.yardstickJudge = true;
  fightOnce(variants, {kJudgeChance - 0.01f, 0.0f}, set);
  EXPECT_EQ(seconds,
            (std::vector<std::string>{set + "/a.red", set + "/a.red"}));
  EXPECT_NE(console_.transcript().find("02_02 vs 02_03:  60 140  "
                                       "02_03-->02_02"),
            std::string::npos)
      << console_.transcript();
  EXPECT_NE(cell(2, 2).find(";parent " + cellFileName(ctx_, 3, 2) + "\r\n"),
            std::string::npos)
      << cell(2, 2);
  EXPECT_NE(cell(3, 2).find(";wins 1\r\n;score 140\r\n"), std::string::npos)
      << cell(3, 2);
}

TEST_F(BreedingVariantsRunTest, AStrongCellBesideTheLoserBreedsInstead) {
  // Above the loser (direction 1 from column 3, row 2): 5 x 200 beats the
  // winner's first win of 200; below it (direction 5) no record.
  put(3, 1, 5, 200);
  battles_.setScorer([](const FakeBattleSet::Battle&) {
    return std::optional<BattleScores>(BattleScores{200, 80});
  });
  BreedingVariants variants;
  variants.tournament = true;
  fightOnce(variants, {pick(1, 8), pick(5, 8)});
  const std::string child = cell(3, 2);
  EXPECT_NE(child.find(";parent 01_03.red\r\n"), std::string::npos) << child;
  EXPECT_NE(child.find(";generation 14\r\n"), std::string::npos) << child;
  EXPECT_NE(console_.transcript().find("02_02-->02_03"), std::string::npos);
}

// With several battles in flight a parent beside the loser has its mates two
// cells from the fighters: no cell within two of a fighter is within two of
// a fighter of another battle in flight.
TEST(BreedingVariantsParallelTest,
     ATournamentRunOwnsTwoCellsAroundItsFighters) {
  TempDir dir;
  Context ctx{soupContext(dir.file("soup"), 12, 12), MenuState{}};
  std::filesystem::create_directory(ctx.settings.soupdir);
  ctx.settings.attraction = 1;
  ctx.settings.deletefile = dir.file("DeleteMe");
  ctx.settings.tempbase = dir.file("qltemp");
  computeDerivedValues(ctx);
  const auto cellOf = [&ctx](const std::string& path) {
    const TagPair tag =
        parseCellTag(ctx, std::filesystem::path(path).filename().string());
    return CellPos{tag.second, tag.first};
  };
  FakeBattleSet battles;
  int checked = 0;
  battles.setStartHook([&](const FakeBattleSet::Battle& b,
                           const std::vector<FakeBattleSet::Battle>& flying) {
    for (const FakeBattleSet::Battle& other : flying) {
      for (const std::string& mine : {b.first, b.second}) {
        for (const std::string& theirs : {other.first, other.second}) {
          const CellPos m = cellOf(mine);
          const CellPos t = cellOf(theirs);
          EXPECT_GT(std::max(std::abs(m.x - t.x), std::abs(m.y - t.y)), 4)
              << mine << " beside " << theirs;
          ++checked;
        }
      }
    }
  });
  std::mt19937 order(7);
  battles.setChooser([&](const std::vector<FakeBattleSet::Battle>& flying) {
    return static_cast<int>(order() % flying.size());
  });
  MersenneRandom random;
  random.seed(26);
  FakeConsole console(25, 80);
  RecordingShell shell;
  FightLimit limit(300);
  RunOptions options;
  options.jobs = 4;
  options.observer = &limit;
  options.variants.tournament = true;
  EXPECT_EQ(evolutionRun(ctx, console, random, battles, options).end,
            RunEnd::kStopFileGone);
  EXPECT_GT(battles.mostInFlight(), 1);
  EXPECT_GT(checked, 100);
}

}  // namespace
}  // namespace quillora
