/*
 * Checks how soup positions turn into cell file names and back, and the two ways of stepping to a
 * neighbouring cell. The naming and parsing tests build a context per soup size, because the
 * digits in a name depend on that size. Names and tags put the row before the column, while the
 * calls and CellPos take x, the column, first. Random steps are checked twice: with scripted draws
 * that fix each direction, then with many draws from a seeded generator whose counts must come out
 * even.
 */
#include "soup/cell_naming.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "platform/mersenne_random.h"
#include "testing/scripted_random.h"

namespace quillora {
namespace {

// The sizes must be set before computeNameWidths, which derives the widths of the name parts from
// them.
ProgramContext soupContext(int xsize, int ysize) {
  ProgramContext ctx;
  ctx.settings.xsize = static_cast<float>(xsize);
  ctx.settings.ysize = static_cast<float>(ysize);
  ctx.settings.soupdir = "soup";
  computeNameWidths(ctx);
  return ctx;
}

// Each part is padded to the width of its own size: 99 columns give two digits (05_07), 100
// columns give three (05_007). Row 0 lies off the soup and still gets a name, 00_05.
TEST(CellNamingTest, NamesPathsAndStems) {
  struct Case {
    int xsize, ysize, x, y;
    const char* name;
    const char* stem;
  };
  const Case cases[] = {
      {77, 21, 7, 12, "12_07.red", "12_07"},
      {77, 21, 77, 1, "01_77.red", "01_77"},
      {120, 21, 7, 3, "03_007.red", "03_007"},
      {77, 150, 5, 100, "100_05.red", "100_05"},
      {99, 21, 7, 5, "05_07.red", "05_07"},
      {100, 21, 7, 5, "05_007.red", "05_007"},
      {150, 40, 3, 4, "04_003.red", "04_003"},
      {77, 21, 5, 0, "00_05.red", "00_05"},
      {999, 999, 999, 999, "999_999.red", "999_999"},
      {999, 999, 1, 1, "001_001.red", "001_001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramContext ctx = soupContext(c.xsize, c.ysize);
    const std::string name = cellFileName(ctx, c.x, c.y);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(cellPath(ctx, c.x, c.y), std::string("soup/") + c.name);
    EXPECT_EQ(cellStem(ctx, name), c.stem);
    // stemLength counts both parts and the underscore: 5 for 12_07, 6 for 03_007, 7 for 999_999.
    EXPECT_EQ(ctx.stemLength, static_cast<int>(std::string(c.stem).size()));
  }
}

// Only a dash at the very start brings in the "./"; one further in, as in a-b or /tmp/-soup,
// leaves the directory as given.
TEST(CellNamingTest, ASoupdirThatReadsAsAnOptionGetsADotFirst) {
  const struct {
    const char* soupdir;
    const char* path;
  } cases[] = {
      {"-soup", "./-soup/02_03.red"},
      {"--help", "./--help/02_03.red"},
      {"a-b", "a-b/02_03.red"},
      {"./-soup", "./-soup/02_03.red"},
      {"/tmp/-soup", "/tmp/-soup/02_03.red"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.soupdir);
    ProgramContext ctx = soupContext(77, 21);
    // The directory changes after the widths were computed, so cellPath has to look at soupdir
    // itself when it is called.
    ctx.settings.soupdir = c.soupdir;
    EXPECT_EQ(cellPath(ctx, 3, 2), c.path);
  }
}

// A pair is {row, column}, and 0 stands for a part that gives no number. Surrounding blanks and
// whatever follows the first inner dot do not matter, but a text without an underscore, or with
// one at its very start or end, yields {0, 0}.
TEST(CellNamingTest, ParsesTagsByFixedWidths) {
  struct Case {
    int xsize, ysize;
    const char* text;
    TagPair pair;
  };
  const Case cases[] = {
      {77, 21, "12_07.red", {12, 7}},
      {77, 21, "12_07", {12, 7}},
      {77, 21, "  12_07.red  ", {12, 7}},
      {77, 21, "03_17   ", {3, 17}},  // a species tag with trailing blanks
      {77, 21, "12_07.red.bak", {12, 7}},
      {77, 21, "no underscore", {0, 0}},
      {77, 21, "", {0, 0}},
      {77, 21, "_12_07", {0, 0}},
      {77, 21, "1_", {0, 0}},
      {77, 21, "  1_  ", {0, 0}},
      {77, 21, "5_7", {5, 0}},          // not padded: read wrongly by design
      {77, 21, "003_007.red", {0, 7}},  // a name of a soup with wider parts
      {77, 21, ".5_07", {0, 7}},        // a leading "." does not cut
      {77, 21, "ab_cd", {0, 0}},
      {120, 21, "03_007.red", {3, 7}},
      {77, 150, "100_05.red", {100, 5}},
      {150, 40, "04_003", {4, 3}},
  };
  for (const Case& c : cases) {
    // The quotes make blanks and the empty text visible in a failure message.
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    const ProgramContext ctx = soupContext(c.xsize, c.ysize);
    EXPECT_EQ(parseCellTag(ctx, c.text), c.pair);
  }
}

TEST(CellNamingTest, ParsingUndoesNamingOverTheWholeSoup) {
  // The sizes cover equal widths and both mixed ones: 99 by 100 has two-digit columns and
  // three-digit rows, 100 by 99 the reverse.
  for (const auto& [xsize, ysize] :
       {std::pair{3, 3}, {99, 100}, {100, 99}, {150, 40}}) {
    const ProgramContext ctx = soupContext(xsize, ysize);
    for (int y = 1; y <= ysize; ++y) {
      for (int x = 1; x <= xsize; ++x) {
        const TagPair expected{y, x};
        // ASSERT ends the test at the first mismatch; a broken width would otherwise report
        // thousands of cells.
        ASSERT_EQ(parseCellTag(ctx, cellFileName(ctx, x, y)), expected)
            << cellFileName(ctx, x, y);
      }
    }
  }
}

// Direction 0 is the upper left, and rows grow downwards, so "upper" means y - 1. Results may lie
// off the soup: from (1, 1) direction 0 gives (0, 0).
TEST(CellNamingTest, NeighbourStepsClockwiseFromUpperLeftWithoutWrap) {
  const CellPos expected[8] = {{4, 9},  {5, 9},  {6, 9},  {6, 10},
                               {6, 11}, {5, 11}, {4, 11}, {4, 10}};
  for (int d = 0; d < 8; ++d) {
    EXPECT_EQ(neighbourOf(5, 10, d), expected[d]) << "direction " << d;
  }
  EXPECT_EQ(neighbourOf(1, 1, 0), (CellPos{0, 0}));
}

// Columns wrap but rows do not. From (1, 21), 0.75 picks direction 6, row 22, which is refused;
// 0.0 then picks direction 0, (0, 20), whose column wraps to 77.
TEST(CellNamingTest, RandomNeighbourWrapsColumnsAndRedrawsRefusedRows) {
  const ProgramContext ctx = soupContext(77, 21);
  struct Case {
    int cx, cy;
    std::vector<float> draws;
    CellPos result;
  };
  // A draw r picks direction INT(r * 8).
  const Case cases[] = {
      {1, 5, {0.9f}, {77, 5}},       // left of column 1
      {77, 5, {0.375f}, {1, 5}},     // right of the last column
      {1, 1, {0.0f, 0.5f}, {2, 2}},  // upper left refused, then lower right
      {4, 21, {0.5f, 0.6f, 0.125f}, {4, 20}},  // lower right twice, then above
      {1, 21, {0.75f, 0.0f}, {77, 20}},  // lower left refused, then upper left
      {10, 10, {0.999999f}, {9, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "centre " << c.cx << "," << c.cy);
    ScriptedRandom random;
    for (const float r : c.draws) random.push(r);
    random.setStrict(true);
    EXPECT_EQ(randomNeighbour(ctx, random, c.cx, c.cy), c.result);
    // Requires a new draw for each refused row and none after an accepted one.
    EXPECT_EQ(random.draws(), c.draws.size());
  }
}

// A centre in the first or last row has five allowed cells, any other has eight, since redrawing
// must spread the refused directions evenly over the rest.
TEST(CellNamingTest, RandomNeighbourDrawsEachAllowedCellEquallyOften) {
  const ProgramContext ctx = soupContext(77, 21);
  struct Case {
    int cx, cy;
    std::set<std::pair<int, int>> allowed;
  };
  const Case cases[] = {
      {10,
       10,
       {{9, 9},
        {10, 9},
        {11, 9},
        {11, 10},
        {11, 11},
        {10, 11},
        {9, 11},
        {9, 10}}},
      {10, 1, {{11, 1}, {11, 2}, {10, 2}, {9, 2}, {9, 1}}},
      {10, 21, {{9, 20}, {10, 20}, {11, 20}, {11, 21}, {9, 21}}},
      {1, 1, {{2, 1}, {2, 2}, {1, 2}, {77, 2}, {77, 1}}},
      {77, 21, {{76, 20}, {77, 20}, {1, 20}, {1, 21}, {76, 21}}},
      {1,
       12,
       {{77, 11},
        {1, 11},
        {2, 11},
        {2, 12},
        {2, 13},
        {1, 13},
        {77, 13},
        {77, 12}}},
  };
  constexpr int kDraws = 40000;
  // The fixed seed makes the counts repeatable. All cases share the generator, so adding or
  // reordering cases changes the draws of those that follow.
  MersenneRandom random(20240601);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "centre " << c.cx << "," << c.cy);
    std::map<std::pair<int, int>, int> counts;
    for (int i = 0; i < kDraws; ++i) {
      const CellPos pos = randomNeighbour(ctx, random, c.cx, c.cy);
      ++counts[{pos.x, pos.y}];
    }
    // With 8 cells each count should be 5000, give or take about 331; with 5 cells 8000, give or
    // take 400.
    const double p = 1.0 / static_cast<double>(c.allowed.size());
    const double expected = kDraws * p;
    // Five standard deviations of a binomial count.
    const double tolerance = 5 * std::sqrt(kDraws * p * (1 - p));
    // Equal sizes together with the membership check below mean that every allowed cell was drawn
    // and no other.
    EXPECT_EQ(counts.size(), c.allowed.size());
    for (const auto& [cell, count] : counts) {
      EXPECT_TRUE(c.allowed.count(cell))
          << "unexpected cell " << cell.first << "," << cell.second;
      EXPECT_NEAR(count, expected, tolerance)
          << "cell " << cell.first << "," << cell.second;
    }
  }
}

}  // namespace
}  // namespace quillora
