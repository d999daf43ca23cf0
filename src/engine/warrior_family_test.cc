/*
 * Checks the classes and the reading of program text on warriors written by the soup's own
 * warriorText, so that the padding and comment lines are those of real soup files. One test runs a
 * table of short programs through familyOf; the other looks at the cut lines and the start
 * position directly.
 */
#include "engine/warrior_family.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/soup_fixtures.h"

namespace quillora {
namespace {

std::string soupWarrior(const std::vector<std::string>& lines, int start = 0) {
  ProgramContext ctx = soupContext("/nowhere");
  WarriorContent w;
  w.lines = lines;
  w.start = start;
  w.species = "03_04";
  w.trailer = {";wins 3", ";score 120"};
  return warriorText(ctx, "01_01.red", w);
}

TEST(WarriorFamilyTest, TellsTheStrategyFromTheLines) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    Strategy strategy;
  };
  // Some cases bear more than one mark and so pin the order of the tests. The second has a MOV
  // that copies, bombs and steps its pointer, but with no SPL and no ADD it falls through to
  // clear. The scanner has an ADD, yet its MOV uses no pointer, so it is no stone and SNE decides.
  const Case cases[] = {
      {"a paper copies from pointer to pointer and splits",
       {"spl.x  #   60 , {    0", "mov.i  @   73 , {   -1",
        "djn.i  $   -2 , {   10"},
       Strategy::kPaper},
      {"a copy through pointers without a split is no paper",
       {"mov.i  @   73 , {   -1", "jmp.b  $   -1 , $    0"},
       Strategy::kClear},
      {"a stone bombs through a pointer that add steps",
       {"add.ab #    4 , $    1", "mov.i  $    2 , @    1",
        "jmp.b  $   -2 , $    0"},
       Strategy::kStone},
      {"a scanner compares before it strikes",
       {"add.f  $    3 , $    1", "sne.i  $   10 , $   15",
        "mov.i  $    2 , $    0"},
       Strategy::kScanner},
      {"a clear bombs through a stepped pointer",
       {"mov.i  $    1 , >    2", "djn.b  $   -1 , #    5"},
       Strategy::kClear},
      {"an imp moves itself on", {"mov.i  $    0 , $    1"}, Strategy::kImp},
      {"a move to itself is no imp",
       {"mov.i  $    0 , $    0"},
       Strategy::kOther},
      {"upper case reads as lower", {"MOV.I  $    0 , $    2"}, Strategy::kImp},
      {"nothing of the kinds",
       {"dat.f  $    0 , $    0", "jmp.b  $    0 , $  0"},
       Strategy::kOther},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Goes through the whole text rather than the bare lines, so the length also shows that no
    // comment or end line was counted.
    const WarriorFamily family = familyOf(soupWarrior(c.lines));
    EXPECT_EQ(family.strategy, c.strategy) << strategyName(family.strategy);
    EXPECT_EQ(family.length, static_cast<int>(c.lines.size()));
  }
}

TEST(WarriorFamilyTest, ReadsTheProgramBetweenTheCommentsAndTheEndLine) {
  std::string text =
      soupWarrior({"spl.x  #   60 , {    0", "mov.i  @   73 , {   -1"}, 1);
  // A hall's copy carries more comment lines before the program.
  text.insert(0, ";hall 180.5 against nanozoo\r\n");
  const std::vector<RedcodeLine> lines = programLines(text);
  ASSERT_EQ(lines.size(), 2u);
  // The fields keep their padding, which classifyStrategy relies on when it compares a mode with
  // "$ ".
  EXPECT_EQ(lines[1], (RedcodeLine{"mov", ".i  ", "@ ", "  73", "{ ", "  -1"}));
  EXPECT_EQ(programStart(text), 1);
  // Without an end line the start falls back to 0.
  EXPECT_EQ(programStart(";name nothing\r\n"), 0);
  EXPECT_TRUE(programLines("").empty());
}

}  // namespace
}  // namespace quillora
