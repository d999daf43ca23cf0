#include "control/elite_grid.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/errors.h"
#include "testing/scripted_random.h"
#include "testing/soup_fixtures.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

class EliteGridTest : public ::testing::Test {
 protected:
  // A winner of wins x score with the given lines.
  std::string winner(const std::vector<std::string>& lines, int wins, int score,
                     const std::string& name = "01_01.red") {
    WarriorContent w;
    w.lines = lines;
    w.trailer = {";wins " + std::to_string(wins),
                 ";score " + std::to_string(score)};
    return warriorText(ctx_, name, w);
  }

  TempDir dir_;
  ProgramContext ctx_ = soupContext(dir_.file("soup"));
  std::string grid_ = dir_.file("soup/elites");
  ScriptedRandom random_;
  CellFile cell_ = cellFile(ctx_, 2, 2);
};

const std::vector<std::string> kImp = {"mov.i  $    0 , $    1"};
const std::vector<std::string> kLongImp = {"mov.i  $    0 , $    1",
                                           "dat.f  $    0 , $    0"};
const std::vector<std::string> kStone = {"add.ab #    4 , $    1",
                                         "mov.i  $    2 , @    1"};

TEST_F(EliteGridTest, EachFamilyKeepsItsStrongestWinner) {
  EliteGrid grid(grid_, 5);
  const std::string weak = winner(kImp, 2, 100);
  const std::string strong = winner(kImp, 3, 100, "02_02.red");
  const std::string longer = winner(kLongImp, 1, 50);
  grid.offer(strong);
  grid.offer(weak);  // 200 < 300: stays out
  grid.offer(longer);
  EXPECT_EQ(grid.elite({Strategy::kImp, 1}), strong);
  EXPECT_EQ(grid.elite({Strategy::kImp, 2}), longer);
  EXPECT_EQ(grid.elite({Strategy::kStone, 2}), "");
  // A tie keeps the elite there.
  grid.offer(winner(kImp, 1, 300, "03_03.red"));
  EXPECT_EQ(grid.elite({Strategy::kImp, 1}), strong);
}

TEST_F(EliteGridTest, SendsTheFamilyLeastSeenAmongTheRecentWinners) {
  EliteGrid grid(grid_, 5);
  EXPECT_FALSE(grid.ready(kEliteEvery - 1));
  EXPECT_TRUE(grid.ready(kEliteEvery));
  // Nothing to send yet; it counts as sent.
  EXPECT_EQ(grid.take(random_, cell_, kEliteEvery), std::nullopt);
  EXPECT_FALSE(grid.ready(2 * kEliteEvery - 1));

  const std::string stone = winner(kStone, 1, 100);
  grid.offer(stone);
  for (int i = 0; i < 5; ++i) grid.offer(winner(kImp, 1, 100 + i));
  grid.offer(winner(kLongImp, 1, 100));
  EXPECT_GT(grid.recent(Strategy::kImp), grid.recent(Strategy::kStone));
  // The stone, seen less: its only place, no matter the draw.
  random_.push(0.99f);
  const std::optional<std::string> sent =
      grid.take(random_, cell_, 2 * kEliteEvery);
  ASSERT_TRUE(sent);
  EXPECT_EQ(*sent, entrantText(stone, "elite stone-2", 2 * kEliteEvery));
  EXPECT_EQ(random_.draws(), 1u);

  // Stones winning most now: an imp goes, of the length drawn among the
  // two places the imps hold.
  for (int i = 0; i < 20; ++i) grid.offer(stone);
  random_.push(pick(1, 2));
  const std::optional<std::string> imp =
      grid.take(random_, cell_, 3 * kEliteEvery);
  ASSERT_TRUE(imp);
  EXPECT_NE(imp->find(";entrant elite imp-2 at fight 1500"), std::string::npos)
      << *imp;
}

TEST_F(EliteGridTest, TheGridOutlivesTheRun) {
  const std::string stone = winner(kStone, 4, 100);
  {
    EliteGrid grid(grid_, 5);
    grid.offer(stone);
    grid.offer(winner(kImp, 1, 1));
    // Written when an elite is sent.
    EXPECT_FALSE(std::filesystem::exists(grid_ + "/stone-2.red"));
    grid.take(random_, cell_, kEliteEvery);
  }
  EXPECT_EQ(slurp(grid_ + "/stone-2.red"), stone);
  EXPECT_TRUE(std::filesystem::exists(grid_ + "/imp-1.red"));
  EliteGrid again(grid_, 5);
  EXPECT_EQ(again.elite({Strategy::kStone, 2}), stone);
  // Its record still counts: a weaker stone stays out.
  again.offer(winner(kStone, 3, 100));
  EXPECT_EQ(again.elite({Strategy::kStone, 2}), stone);
  // A family longer than maxlen takes the longest place.
  again.offer(winner({"mov.i  $    0 , $    1", "dat.f  $    0 , $    0",
                      "dat.f  $    0 , $    0", "dat.f  $    0 , $    0",
                      "dat.f  $    0 , $    0", "dat.f  $    0 , $    0"},
                     9, 100));
  EXPECT_NE(again.elite({Strategy::kImp, 5}), "");
}

TEST_F(EliteGridTest, AGridFolderThatCannotBeMadeStops) {
  spit(dir_.file("file"), "x");
  EXPECT_THROW(EliteGrid grid(dir_.file("file/elites"), 5), FileError);
}

}  // namespace
}  // namespace quillora
