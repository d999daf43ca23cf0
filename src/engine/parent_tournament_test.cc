#include "engine/parent_tournament.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "testing/scripted_random.h"
#include "testing/soup_fixtures.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

DiskCells disk("unused.tmp");  // read only

// A 4 by 4 soup. Around the loser in column 2, row 2 stand the winner
// (column 3, row 2, direction 3 from the loser: 2 wins x 150 = 300), a
// stronger cell above the loser (direction 1: 3 x 120 = 360), a weaker one
// up left (direction 0: 100), one as strong as the winner up right
// (direction 2: 300); left of the loser (direction 7) is empty.
class ParentTournamentTest : public ::testing::Test {
 protected:
  ParentTournamentTest() : ctx_(soupContext(dir_.path(), 4, 4)) {
    put(3, 2, 2, 150);
    put(2, 1, 3, 120);
    put(1, 1, 1, 100);
    put(3, 1, 2, 150);
  }

  void put(int x, int y, int wins, int score) {
    WarriorContent w;
    w.lines = {"mov.i  $    0 , $    1"};
    w.trailer = {";wins " + std::to_string(wins),
                 ";score " + std::to_string(score)};
    spit(cellPath(ctx_, x, y), warriorText(ctx_, cellFileName(ctx_, x, y), w));
  }

  TempDir dir_;
  ProgramContext ctx_;
};

TEST_F(ParentTournamentTest, TheStrongestEntrantBreedsAndTheWinnerKeepsTies) {
  struct Case {
    const char* what;
    int firstDirection, secondDirection;
    CellPos parent;
  };
  const Case cases[] = {
      {"a stronger neighbour of the loser", 0, 1, {2, 1}},
      {"the stronger drawn second", 1, 0, {2, 1}},
      {"only weaker or empty cells", 0, 7, {3, 2}},
      {"as strong as the winner", 2, 7, {3, 2}},
      {"the winner drawn itself", 3, 3, {3, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedRandom random{pick(c.firstDirection, 8),
                          pick(c.secondDirection, 8)};
    random.setStrict(true);
    const CellPos parent =
        tournamentParent(ctx_, random, disk, {3, 2}, {2, 2}, std::nullopt);
    EXPECT_EQ(parent.x, c.parent.x);
    EXPECT_EQ(parent.y, c.parent.y);
    EXPECT_EQ(random.draws(), 2u);
  }
}

TEST_F(ParentTournamentTest, TheWinnersTextAsTheRunKnowsItCounts) {
  // The run has just recorded a tenth win of 100: 1000 beats 360.
  WarriorContent w;
  w.lines = {"mov.i  $    0 , $    1"};
  w.trailer = {";wins 10", ";score 100"};
  const std::string recorded = warriorText(ctx_, "02_03.red", w);
  ScriptedRandom random{pick(1, 8), pick(1, 8)};
  const CellPos parent =
      tournamentParent(ctx_, random, disk, {3, 2}, {2, 2}, recorded);
  EXPECT_EQ(parent.x, 3);
  EXPECT_EQ(parent.y, 2);
}

TEST_F(ParentTournamentTest, ACellOutsideTheSoupNeverEnters) {
  // A file by the name of a cell beyond the left edge, left from a larger
  // soup, with a record that would win.
  spit(cellPath(ctx_, 0, 2), warriorText(ctx_, cellFileName(ctx_, 0, 2), [] {
         WarriorContent w;
         w.lines = {"mov.i  $    0 , $    1"};
         w.trailer = {";wins 99", ";score 300"};
         return w;
       }()));
  ScriptedRandom random{pick(7, 8), pick(6, 8)};
  const CellPos parent =
      tournamentParent(ctx_, random, disk, {2, 2}, {1, 2}, std::nullopt);
  EXPECT_EQ(parent.x, 2);
  EXPECT_EQ(parent.y, 2);
}

}  // namespace
}  // namespace quillora
