/*
 * Checks the text that a migrating warrior travels with and the choice of the warrior that is
 * sent. The text cases are plain strings. The choice is tested on a small soup of real cell files
 * in a temporary folder, where scripted random numbers decide which cells are drawn and in what
 * order, so each expected winner can be worked out by hand.
 */
#include "control/island_migrant.h"

#include <string>

#include "gtest/gtest.h"
#include "testing/scripted_random.h"
#include "testing/soup_fixtures.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

TEST(MigrantTextTest, LeavesTheWinRecordBehindAndSaysWhereItCameFrom) {
  struct Case {
    const char* what;
    std::string text;
    std::string expected;
  };
  // All rows expect island 3 and fight 4000, the arguments of the one call in the loop below.
  const Case cases[] = {
      {"win record dropped, lineage kept",
       ";redcode\r\n;origin 02_03.red\r\nmov.i  $   0 , $   1\r\nend 0\r\n"
       ";species 02_03.red\r\n;wins 12\r\n;score 187\r\n",
       ";redcode\r\n;origin 02_03.red\r\nmov.i  $   0 , $   1\r\nend 0\r\n"
       ";species 02_03.red\r\n;migrant from island 3 at fight 4000\r\n"},
      {"an earlier journey stays, the record in any letter case goes",
       ";redcode\r\nend 0\r\n;species 01_01.red\r\n"
       ";migrant from island 2 at fight 10\r\n;WINS 3\r\n  ;Score 90\r\n",
       ";redcode\r\nend 0\r\n;species 01_01.red\r\n"
       ";migrant from island 2 at fight 10\r\n"
       ";migrant from island 3 at fight 4000\r\n"},
      {"a last line without its line end",
       ";redcode\r\nend 0\r\n;species 01_01.red",
       ";redcode\r\nend 0\r\n;species 01_01.red\r\n"
       ";migrant from island 3 at fight 4000\r\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(migrantText(c.text, 3, 4000), c.expected) << c.what;
  }
}

// A soup four columns wide and one row high. Cells that a test doesn't put stay empty.
class StrongestCellTest : public ::testing::Test {
 protected:
  StrongestCellTest() : ctx_{soupContext(dir_.path(), 4, 1), MenuState{}} {}

  // Writes the cell in column x; record becomes its trailer lines, so an empty record makes a
  // warrior without wins or score.
  void put(int x, float generation, std::vector<std::string> record) {
    WarriorContent w;
    w.generation = generation;
    w.lines = {"mov.i  $    0 , $    1"};
    w.species = cellFileName(ctx_, x, 1);
    w.trailer = std::move(record);
    spit(cellPath(ctx_, x, 1), warriorText(ctx_, cellFileName(ctx_, x, 1), w));
  }

  // Draws that sample the cells of columns xs in this order.
  void sample(std::initializer_list<int> xs) {
    // Each draw takes two values: the first selects the column, counted from 0, so column 3 is
    // pick(2, 4), and 0.5 falls on the only row.
    for (int x : xs) random_.push({pick(x - 1, 4), 0.5f});
  }

  TempDir dir_;
  Context ctx_;
  ScriptedRandom random_;
};

// Columns 2 and 3 tie at 750, and generation 20 beats 1 although column 2 is drawn first. Column 1
// is drawn twice, which is allowed.
TEST_F(StrongestCellTest, MostWinsTimesScoreThenHighestGeneration) {
  put(1, 9, {";wins 2", ";score 100"});   // 200
  put(2, 1, {";wins 5", ";score 150"});   // 750
  put(3, 20, {";wins 3", ";score 250"});  // 750, a later generation
  sample({1, 4, 2, 3, 1});                // column 4 is empty
  const std::optional<StrongCell> best = strongestSampledCell(ctx_, random_, 5);
  ASSERT_TRUE(best.has_value());
  EXPECT_EQ(best->name, "01_03.red");
  EXPECT_EQ(best->path, cellPath(ctx_, 3, 1));
  EXPECT_EQ(best->text, slurp(cellPath(ctx_, 3, 1)));
  EXPECT_EQ(best->wins, 3);
  EXPECT_EQ(best->score, 250);
  // Nothing is left over, so all five samples were drawn, the empty cell and the repeat included.
  EXPECT_EQ(random_.remaining(), 0u);
}

// Without records no strength sets the three apart, so generation decides: 7 beats 4, and column 3
// wins over column 2 because it is drawn earlier.
TEST_F(StrongestCellTest, WithoutWinRecordsTheFirstOfTheHighestGeneration) {
  put(1, 4, {});
  put(2, 7, {});
  put(3, 7, {});
  sample({1, 3, 2});
  const std::optional<StrongCell> best = strongestSampledCell(ctx_, random_, 3);
  ASSERT_TRUE(best.has_value());
  EXPECT_EQ(best->name, "01_03.red");
}

// Column 1 holds a warrior but isn't drawn, so the result depends on the sample and not on the
// whole soup.
TEST_F(StrongestCellTest, NothingWhenEverySampledCellIsEmpty) {
  put(1, 4, {";wins 2", ";score 100"});
  sample({2, 3, 4});
  EXPECT_FALSE(strongestSampledCell(ctx_, random_, 3).has_value());
}

}  // namespace
}  // namespace quillora
