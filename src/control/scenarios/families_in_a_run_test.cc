// The breeding methods that keep several families alive, in a run: on a
// 3 x 3 soup with a scripted random source and battles whose scores the
// test gives, what each one puts into the soup.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/text_file.h"
#include "control/bench_pool.h"
#include "control/elite_grid.h"
#include "control/evolution_run.h"
#include "control/fight_limit.h"
#include "control/hall_crossover.h"
#include "control/pool_battles.h"
#include "control/soup_entrant.h"
#include "testing/fake_battle_set.h"
#include "testing/fake_console.h"
#include "testing/hall_fixtures.h"
#include "testing/scripted_random.h"
#include "testing/soup_fixtures.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

class FamilyVariantsRunTest : public ::testing::Test {
 protected:
  FamilyVariantsRunTest()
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
      for (int x = 1; x <= 3; ++x) put(x, y, kImp);
    }
  }

  void put(int x, int y, const std::vector<std::string>& lines) {
    WarriorContent w;
    w.lines = lines;
    spit(cellPath(ctx_, x, y), warriorText(ctx_, cellFileName(ctx_, x, y), w));
  }

  std::string cell(int x, int y) const { return slurp(cellPath(ctx_, x, y)); }

  RunOutcome run(const BreedingVariants& variants, long fights,
                 const std::string& hallDir = "",
                 const std::string& hallBench = "") {
    FightLimit limit(fights);
    RunOptions options;
    options.observer = &limit;
    options.variants = variants;
    options.hallDir = hallDir;
    options.hallBench = hallBench;
    return evolutionRun(ctx_, console_, random_, battles_, options);
  }

  // The cells whose warrior entered from outside breeding.
  std::vector<CellPos> entered() const {
    std::vector<CellPos> found;
    for (int y = 1; y <= 3; ++y) {
      for (int x = 1; x <= 3; ++x) {
        if (cell(x, y).find(";entrant ") != std::string::npos) {
          found.push_back({x, y});
        }
      }
    }
    return found;
  }

  static inline const std::vector<std::string> kImp = {
      "mov.i  $    0 , $    1"};

  TempDir dir_;
  Context ctx_;
  FakeConsole console_{25, 80};
  ScriptedRandom random_;
  FakeBattleSet battles_;
};

// Every draw is 0.5: every fight is the centre against the cell below and
// right of it, and the centre wins.
TEST_F(FamilyVariantsRunTest, AnEliteOfARareFamilyTakesTheLosersPlace) {
  const std::string elites = soupFilePath(ctx_, kElitesDir);
  std::filesystem::create_directories(elites);
  WarriorContent w;
  w.lines = {"add.ab #    4 , $    1", "mov.i  $    2 , @    1"};
  w.species = "07_07";
  w.trailer = {";wins 40", ";score 150"};
  const std::string stone = warriorText(ctx_, "01_02.red", w);
  spit(elites + "/stone-2.red", stone);

  BreedingVariants variants;
  variants.eliteGrid = true;
  run(variants, kEliteEvery - 1);
  EXPECT_TRUE(entered().empty());
  // The next run counts its own fights: its 500th sends the stone.
  EXPECT_EQ(run(variants, kEliteEvery).end, RunEnd::kStopFileGone);
  ASSERT_EQ(entered(), (std::vector<CellPos>{{3, 3}}));
  EXPECT_EQ(cell(3, 3), entrantText(stone, "elite stone-2", kEliteEvery));
  // The imps' winner took the imp's place in the grid.
  EXPECT_NE(slurp(elites + "/imp-1.red").find(";wins "), std::string::npos);
  // The report line tells the elite's generation.
  const std::string transcript = console_.transcript();
  EXPECT_TRUE(transcript.ends_with("02_02-->03_03    Gen: 0     "))
      << transcript.substr(transcript.size() - 120);
}

TEST_F(FamilyVariantsRunTest, AChildOfTwoHallFamiliesTakesTheLosersPlace) {
  const std::string hall = dir_.file("hall");
  enterHall(ctx_, hall, {"spl.x  #   60 , {    0", "mov.i  @   73 , {   -1"}, 1,
            "01_01.red", 30, 180);
  enterHall(ctx_, hall, {"add.ab #    4 , $    1", "mov.i  $    2 , @    1"}, 1,
            "01_03.red", 12, 170);
  BreedingVariants variants;
  variants.hallCrossover = true;
  // Without a hall (--no-hall) there is nothing to cross.
  run(variants, kHallCrossEvery);
  EXPECT_TRUE(entered().empty());
  // Once the 500th battle has started: the best, the other; the second's
  // shape; a line from each.
  battles_.setStartHook([this](const FakeBattleSet::Battle& b,
                               const std::vector<FakeBattleSet::Battle>&) {
    if (b.number == 2 * kHallCrossEvery) {
      random_.push({0.0f, 0.0f, 0.9f, 0.2f, 0.9f});
    }
  });
  run(variants, kHallCrossEvery, hall);
  ASSERT_EQ(entered(), (std::vector<CellPos>{{3, 3}}));
  const std::string child = cell(3, 3);
  EXPECT_NE(child.find("\r\nspl.x  #   60 , {    0\r\n"
                       "mov.i  $    2 , @    1\r\nend 1\r\n"),
            std::string::npos)
      << child;
  EXPECT_NE(child.find(";generation 31\r\n"), std::string::npos);
  EXPECT_TRUE(child.ends_with(";entrant hall-cross at fight 500\r\n"));
}

TEST_F(FamilyVariantsRunTest, ThePoolsBestTakesTheLosersPlace) {
  const std::string set = dir_.file("set");
  std::filesystem::create_directory(set);
  spit(set + "/a.red", cell(1, 1));
  spit(set + "/b.red", cell(1, 2));
  std::vector<std::string> poolBattles;
  battles_.setScorer([&](const FakeBattleSet::Battle& b) {
    if (b.first.ends_with("/candidate.red")) poolBattles.push_back(b.second);
    // The candidates score 100 + their number (two battles each).
    const float score = 100 + static_cast<float>((poolBattles.size() + 1) / 2);
    return std::optional<BattleScores>(BattleScores{score, 80});
  });
  BreedingVariants variants;
  variants.benchPool = true;
  run(variants, kPoolEvery, "", set);
  // One battle in eight of the run's; each candidate meets both members.
  ASSERT_EQ(poolBattles.size(),
            static_cast<std::size_t>(kPoolEvery / kPoolShare));
  EXPECT_EQ(poolBattles[0], set + "/a.red");
  EXPECT_EQ(poolBattles[1], set + "/b.red");
  const std::string pool = soupFilePath(ctx_, kPoolDir);
  EXPECT_NE(slurp(pool + "/member-1.red").find(";pool 162\r\n"),
            std::string::npos);
  // The fights went on as ever: 1000 children, the last the pool's best.
  ASSERT_EQ(entered(), (std::vector<CellPos>{{3, 3}}));
  EXPECT_TRUE(cell(3, 3).ends_with(";entrant pool 162 at fight 1000\r\n"))
      << cell(3, 3);
}

// Without the variant, the same draws breed a child there.
TEST_F(FamilyVariantsRunTest, WithoutTheGridTheChildIsBred) {
  run(BreedingVariants{}, kEliteEvery);
  EXPECT_TRUE(entered().empty());
  EXPECT_FALSE(std::filesystem::exists(soupFilePath(ctx_, kElitesDir)));
  EXPECT_NE(cell(3, 3).find(";parent 02_02.red\r\n"), std::string::npos);
}

TEST_F(FamilyVariantsRunTest, NewWarriorsDrawFromTheStrongTables) {
  struct Case {
    bool strong;
    const char* line;
  };
  // r = 0.95 draws the 29th of 30 default opcodes and the 58th of 60
  // strong ones, and so on for the other tables.
  const Case cases[] = {{false, "div.ba }   40 , }   40"},
                        {true, "mul.ab {   40 , {   40"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.strong);
    std::filesystem::remove(cellPath(ctx_, 2, 2));
    // The centre, empty: one line, its fields, its start; then the cell to
    // its right.
    random_.push({pick(1, 3), pick(1, 3), pick(0, 5), 0.95f, 0.95f, 0.95f, 0.5f,
                  0.5f, 0.95f, 0.5f, 0.5f, 0.0f, 0.0f, pick(3, 8)});
    BreedingVariants variants;
    variants.strongTables = c.strong;
    run(variants, 1);
    EXPECT_NE(cell(2, 2).find("\r\n" + std::string(c.line) + "\r\nend 0\r\n"),
              std::string::npos)
        << cell(2, 2);
  }
}

}  // namespace
}  // namespace quillora
