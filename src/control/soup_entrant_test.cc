/*
 * Runs the region sum, the gate and the entrant text against real warrior files in a temporary 5 x
 * 5 soup. The fixture writes cells with chosen wins and scores, and the tests read them back
 * through the same CellStore calls a run would use. The last test follows one warrior from its old
 * text through entrantText and placeEntrant to the file on disk.
 */
#include "control/soup_entrant.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testing/soup_fixtures.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

class SoupEntrantTest : public ::testing::Test {
 protected:
  // dir_ must stay declared ahead of ctx_ and cells_, because both take their paths from it while
  // they are built.
  SoupEntrantTest() : ctx_(soupContext(dir_.file("soup"), 5, 5)) {
    std::filesystem::create_directory(ctx_.settings.soupdir);
  }

  // With wins 0 no trailer is written, so score is then ignored.
  void put(int x, int y, int wins, int score) {
    WarriorContent w;
    w.lines = {"mov.i  $    0 , $    1"};
    if (wins > 0) {
      w.trailer = {";wins " + std::to_string(wins),
                   ";score " + std::to_string(score)};
    }
    spit(cellPath(ctx_, x, y), warriorText(ctx_, cellFileName(ctx_, x, y), w));
  }

  TempDir dir_;
  ProgramContext ctx_;
  DiskCells cells_{dir_.file("soup/landing.tmp")};
};

TEST_F(SoupEntrantTest, ARegionIsItsCellAndItsEightNeighbours) {
  put(2, 2, 2, 100);  // the centre
  put(1, 1, 1, 50);   // a corner neighbour
  put(3, 3, 3, 10);   // the other corner
  put(4, 4, 9, 200);  // two cells away: outside the region
  put(2, 3, 0, 0);    // a warrior without wins counts nothing
  EXPECT_DOUBLE_EQ(regionStrength(ctx_, cells_, {2, 2}), 200 + 50 + 30);
  // On the border the cells beyond the soup have no files.
  EXPECT_DOUBLE_EQ(regionStrength(ctx_, cells_, {1, 1}), 200 + 50);
  // (1, 1) would be a neighbour here if the soup wrapped around, so 0 also shows that it does not.
  EXPECT_DOUBLE_EQ(regionStrength(ctx_, cells_, {5, 1}), 0);
}

TEST_F(SoupEntrantTest, ARegionIsWeakWhenNoStrongerThanTheMeanBeforeIt) {
  put(1, 1, 4, 100);  // region of (1, 1): 400; of (5, 5): 0
  put(5, 1, 1, 100);  // region of (5, 1): 100
  WeakRegionGate gate;
  struct Step {
    CellPos cell;
    bool weak;
  };
  // Means before each step: none, 400, 375, 376.6; a region as strong as
  // the mean is weak.
  const Step steps[] = {
      {{1, 1}, true}, {{5, 5}, true}, {{1, 1}, false}, {{5, 1}, true}};
  // The order of the steps matters, since every call moves the mean for the next.
  for (const Step& s : steps) {
    EXPECT_EQ(gate.weak(ctx_, cells_, s.cell), s.weak)
        << s.cell.x << "," << s.cell.y;
  }
  // The second look meets a mean of exactly 400, the equal case.
  WeakRegionGate fresh;
  EXPECT_TRUE(fresh.weak(ctx_, cells_, {1, 1}));
  EXPECT_TRUE(fresh.weak(ctx_, cells_, {1, 1}));
}

TEST_F(SoupEntrantTest, AnEntrantLeavesItsWinRecordBehind) {
  WarriorContent w;
  w.lines = {"spl.x  #   60 , {    0"};
  w.species = "04_07";
  w.trailer = {";wins 12", ";score 180", ";entrant elite paper-1 at fight 500",
               ";migrant from island 1 at fight 2000"};
  const std::string text = warriorText(ctx_, "03_03.red", w);
  const std::string entered = entrantText(text, "elite paper-1", 1000);
  EXPECT_EQ(entered.find(";wins"), std::string::npos);
  EXPECT_EQ(entered.find(";score"), std::string::npos);
  EXPECT_EQ(entered.find("at fight 500"), std::string::npos);
  // The migrant line is no win record, so it stays in its place, and the new entrant line comes
  // last.
  EXPECT_TRUE(entered.ends_with(
      ";species 04_07\r\n;migrant from island 1 at fight 2000\r\n"
      ";entrant elite paper-1 at fight 1000\r\n"))
      << entered;

  // The target cell differs from the warrior's name, so the origin checked below can come only
  // from the text.
  const CellFile cell = cellFile(ctx_, 2, 4);
  const EvolveResult placed = placeEntrant(cells_, cell, entered);
  EXPECT_EQ(slurp(cell.path), entered);
  EXPECT_EQ(placed.childCell, (CellPos{2, 4}));
  EXPECT_EQ(placed.length, 1);
  EXPECT_EQ(placed.species, "04_07");
  EXPECT_EQ(placed.origin, "03_03.red");
  EXPECT_FALSE(placed.crossed);
}

}  // namespace
}  // namespace quillora
