/*
 * Builds small halls in a temporary folder, scripts the random draws and checks the child the
 * crossover makes of them, line by line and in its header. Each script lists the draws in the
 * order in which take() makes them: first parent, second parent, shape, then one value a line. The
 * scores given to the hall decide which parent a draw of 0.0 picks, since the entries are ranked
 * best first.
 */
#include "control/hall_crossover.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/warrior_family.h"
#include "soup/warrior_header_reader.h"
#include "testing/hall_fixtures.h"
#include "testing/scripted_random.h"
#include "testing/soup_fixtures.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

// Three lines against the stone's two, so a child's length tells whose shape it took.
const std::vector<std::string> kPaper = {"spl.x  #   60 , {    0",
                                         "mov.i  @   73 , {   -1",
                                         "djn.i  $   -2 , {   10"};
const std::vector<std::string> kStone = {"add.ab #    4 , $    1",
                                         "mov.i  $    2 , @    1"};

// The members are built in the order they stand in: ctx_ needs dir_, and cell_ needs ctx_.
class HallCrossoverTest : public ::testing::Test {
 protected:
  TempDir dir_;
  ProgramContext ctx_ = soupContext(dir_.file("soup"));
  std::string hall_ = dir_.file("hall");
  ScriptedRandom random_;
  CellFile cell_ = cellFile(ctx_, 2, 3);
};

TEST_F(HallCrossoverTest, CrossesTwoWarriorsOfDifferentFamilies) {
  enterHall(ctx_, hall_, kPaper, 2, "01_04.red", 30, 180);  // the best
  enterHall(ctx_, hall_, kPaper, 1, "01_05.red", 20, 170);  // its family
  enterHall(ctx_, hall_, kStone, 1, "03_03.red", 41, 160);
  HallCrossover cross(ctx_, hall_);
  EXPECT_FALSE(cross.ready(kHallCrossEvery - 1));
  ASSERT_TRUE(cross.ready(kHallCrossEvery));
  // The best (of three), then the stone (the only one of another family);
  // the paper's length and start; lines from the stone, the paper, and
  // the paper (the stone has no third line).
  random_.push({0.0f, 0.9f, 0.2f, 0.7f, 0.2f, 0.7f});
  random_.setStrict(true);
  const std::optional<std::string> child =
      cross.take(random_, cell_, kHallCrossEvery);
  ASSERT_TRUE(child);
  // Six values for a child of three lines: the third line costs a draw even though only the paper
  // has one.
  EXPECT_EQ(random_.remaining(), 0u);
  const std::vector<RedcodeLine> lines = programLines(*child);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(formatRedcodeLine(lines[0]), kStone[0]);
  EXPECT_EQ(formatRedcodeLine(lines[1]), kPaper[1]);
  EXPECT_EQ(formatRedcodeLine(lines[2]), kPaper[2]);
  EXPECT_EQ(programStart(*child), 2);
  const WarriorHeader header = scanWarriorHeader(*child);
  EXPECT_EQ(header.origin, "01_04.red");
  // One more than the higher of the parents' generations: max(30, 41) + 1.
  EXPECT_EQ(header.generation, 42);
  // Ranked 180, 170, 160, so entry 0 is the first parent and entry 2 the stone.
  const std::vector<HallEntry> entries = HallStore(hall_, 20).entries();
  EXPECT_NE(child->find(";parents " + entries[0].fileName + " " +
                        entries[2].fileName + "\r\n"),
            std::string::npos)
      << *child;
  // randomspecies is off: the cell names its species.
  EXPECT_EQ(header.species, "03_02.red");
  EXPECT_NE(child->find(";name 03_02.red\r\n"), std::string::npos);
  EXPECT_TRUE(child->ends_with(";entrant hall-cross at fight 500\r\n"))
      << *child;
  // The child taken at fight 500 uses up that turn, and fight 999 is still one short of the next.
  EXPECT_FALSE(cross.ready(2 * kHallCrossEvery - 1));
}

// The first parent is the shorter one here, so the paper's third line falls away although both
// line draws choose the paper. The origin stays the stone's, since it follows the first parent and
// not the lines.
TEST_F(HallCrossoverTest, AStoneFirstMayTakeTheStonesShape) {
  enterHall(ctx_, hall_, kPaper, 2, "01_04.red", 30, 150);
  enterHall(ctx_, hall_, kStone, 1, "03_03.red", 41, 160);
  HallCrossover cross(ctx_, hall_);
  // The stone (best), the paper; the stone's shape; the paper's lines.
  random_.push({0.0f, 0.0f, 0.2f, 0.9f, 0.9f});
  const std::optional<std::string> child =
      cross.take(random_, cell_, kHallCrossEvery);
  ASSERT_TRUE(child);
  const std::vector<RedcodeLine> lines = programLines(*child);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(formatRedcodeLine(lines[0]), kPaper[0]);
  EXPECT_EQ(formatRedcodeLine(lines[1]), kPaper[1]);
  EXPECT_EQ(programStart(*child), 1);
  EXPECT_EQ(scanWarriorHeader(*child).origin, "03_03.red");
}

TEST_F(HallCrossoverTest, AHallOfOneFamilyGivesNothing) {
  HallCrossover none(ctx_, "");
  EXPECT_FALSE(none.ready(kHallCrossEvery));
  HallCrossover missing(ctx_, dir_.file("no-hall"));
  // With no warriors to choose from, take() gives up before it draws, which the count of 0 below
  // proves.
  EXPECT_EQ(missing.take(random_, cell_, kHallCrossEvery), std::nullopt);
  EXPECT_EQ(random_.draws(), 0u);

  enterHall(ctx_, hall_, kPaper, 2, "01_04.red", 30, 180);
  enterHall(ctx_, hall_, kPaper, 1, "01_05.red", 20, 170);
  HallCrossover papers(ctx_, hall_);
  EXPECT_EQ(papers.take(random_, cell_, kHallCrossEvery), std::nullopt);
  // The first parent was drawn before the search for another family came up empty.
  EXPECT_EQ(random_.draws(), 1u);
  // A take() that gave nothing does not make the crossover ready again at the very next fight.
  EXPECT_FALSE(papers.ready(kHallCrossEvery + 1));
}

}  // namespace
}  // namespace quillora
