/*
 * Tests the random generators from single fields up to whole warrior files. Scripted draws pin
 * down the exact result and the number of draws taken, since a generator that takes one too many
 * or too few would shift all that follows. Seeded random streams then check ranges and frequencies
 * over many warriors, reading each file back through parseWarrior. The last test hands the files
 * to pMARS, which judges the text independently of the project's own parser.
 */
#include "engine/random_warrior.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "base/errors.h"
#include "testing/scripted_random.h"
#include "testing/soup_fixtures.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

TEST(RandomWarriorTest, FieldGeneratorsPickTableEntries) {
  ProgramContext ctx = soupContext("soup");
  // Entries are four, three and two characters wide including their padding, and their case is
  // kept. The blanks belong to the format: without them the later entries would be cut at the
  // wrong place.
  ctx.settings.instructions = "mov dat SPL ";
  ctx.settings.modifiers = "i  ab ";
  ctx.settings.adrAmodes = "# { ";
  ctx.settings.adrBmodes = "$ @ * ";
  // The entry counts come from the table strings, so they are computed again after the strings
  // change.
  computeSoupValues(ctx);
  // Draws of 0 and 0.99 reach the first and last entry of a table; the picks aim at one entry by
  // its index.
  ScriptedRandom random{pick(2, 3), 0.0f,  0.99f,     pick(1, 2),
                        0.0f,       0.99f, pick(1, 3)};
  random.setStrict(true);
  EXPECT_EQ(randomOpcode(ctx, random), "SPL");
  EXPECT_EQ(randomModifier(ctx, random), ".i  ");
  EXPECT_EQ(randomModifier(ctx, random), ".ab ");
  EXPECT_EQ(randomAMode(ctx, random), "{ ");
  EXPECT_EQ(randomBMode(ctx, random), "$ ");
  EXPECT_EQ(randomBMode(ctx, random), "* ");
  EXPECT_EQ(randomBMode(ctx, random), "@ ");
  // Seven calls have used seven draws, one for each field.
  EXPECT_EQ(random.remaining(), 0u);
}

TEST(RandomWarriorTest, ValueFields) {
  struct Case {
    float smallChance;
    int length;
    std::vector<float> draws;
    const char* field;
  };
  const Case cases[] = {
      {0.3f, 5, {0.1f, pick(2, 5), 0.7f}, "  -2"},  // small, negated
      {0.3f, 5, {0.1f, pick(2, 5), 0.5f}, "   2"},  // sign r = 0.5 keeps it
      {0.3f, 5, {0.1f, pick(4, 5), 0.9f}, "  -4"},  // largest small value
      {0.3f, 5, {0.1f, pick(0, 5), 0.9f}, "   0"},  // 0 is never negated
      {0.3f, 0, {0.1f, 0.99f, 0.9f}, "   0"},       // no lines yet: always 0
      {0.3f, 5, {0.3f, pick(79, 80)}, "  79"},      // r = chance: not small
      {0.3f, 5, {0.9f, pick(0, 80)}, "   0"},
      {1.0f, 1, {0.99f, 0.99f, 0.99f}, "   0"},
      {0.0f, 1, {0.0f, pick(17, 80)}, "  17"},
  };
  // The fixture's core size is 80, so a pick of 79 out of 80 gives the largest ordinary value.
  const ProgramContext ctx = soupContext("soup");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    ScriptedRandom random;
    for (float r : c.draws) random.push(r);
    random.setStrict(true);
    EXPECT_EQ(randomValueField(ctx, random, c.smallChance, c.length), c.field);
    // Three draws for a small value and two for an ordinary one must be used up exactly, even
    // where the sign draw changes nothing.
    EXPECT_EQ(random.remaining(), 0u);
  }
}

TEST(RandomWarriorTest, StartPositions) {
  struct Case {
    float end0chance;
    int length;
    std::vector<float> draws;
    int start;
  };
  // A draw equal to end0chance does not count as a hit: 0.5 against 0.5 goes on to the second
  // draw, and INT(0.99 * 4) gives 3. With chance 0 the first draw is still taken, though it can
  // never succeed.
  const Case cases[] = {
      {0.5f, 4, {0.2f}, 0},        {0.5f, 4, {0.7f, pick(2, 4)}, 2},
      {0.5f, 4, {0.5f, 0.99f}, 3}, {0.0f, 4, {0.0f, pick(0, 4)}, 0},
      {1.0f, 4, {0.99f}, 0},       {0.5f, 1, {0.9f, 0.99f}, 0},
  };
  for (const Case& c : cases) {
    ProgramContext ctx = soupContext("soup");
    ctx.settings.end0chance = c.end0chance;
    ScriptedRandom random;
    for (float r : c.draws) random.push(r);
    random.setStrict(true);
    EXPECT_EQ(randomStart(ctx, random, c.length), c.start);
    EXPECT_EQ(random.remaining(), 0u);
  }
}

TEST(RandomWarriorTest, SpeciesTags) {
  struct Case {
    int xsize, ysize;
    float range;
    float xDraw, yDraw;
    const char* tag;
  };
  // The size of the soup sets the digits of each number. At 150 by 21 the column has three and the
  // row two, so 0.1235 gives 123, 0.455 gives 45, and the tag reads 45_123.
  const Case cases[] = {
      {77, 21, 20, 0.505f, 0.075f, "07_10"},  // 50 mod 20, 7 mod 20
      {77, 21, 1, 0.99f, 0.99f, "00_00"},
      {150, 150, 1, 0.99f, 0.99f, "000_000"},
      {150, 21, 1000, 0.1235f, 0.455f, "45_123"},  // column drawn first
      {77, 150, 1000, 0.995f, 0.0015f, "001_99"},
      {77, 21, 100, 0.995f, 0.0f, "00_99"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    ProgramContext ctx = soupContext("soup", c.xsize, c.ysize);
    ctx.settings.randomtagrange = c.range;
    ScriptedRandom random{c.xDraw, c.yDraw};
    random.setStrict(true);
    EXPECT_EQ(makeSpeciesTag(ctx, random), c.tag);
    EXPECT_EQ(random.remaining(), 0u);
  }
}

TEST(RandomWarriorTest, RandomTagNumbersFavourSmallRemainders) {
  // 0..99 taken mod 30: 0..9 come up four times in a hundred, 10..29 three.
  ProgramContext ctx = soupContext("soup", 77, 21);
  // 30 does not divide 100, which is what makes the remainders uneven.
  ctx.settings.randomtagrange = 30;
  MersenneRandom random(7);
  std::array<int, 30> counts{};
  const int kTags = 30000;
  for (int i = 0; i < kTags; ++i) {
    const TagPair pair = parseCellTag(ctx, makeSpeciesTag(ctx, random));
    ASSERT_LT(pair.second, 30);
    ++counts[static_cast<std::size_t>(pair.second)];
  }
  for (int k = 0; k < 30; ++k) {
    // Of 30000 tags this expects 1200 for each remainder below 10 and 900 for each of the others.
    // The shares add up to one: ten times 0.04 and twenty times 0.03. The tolerance is about five
    // standard deviations, 173 and 150.
    const double expected = kTags * (k < 10 ? 0.04 : 0.03);
    EXPECT_NEAR(counts[static_cast<std::size_t>(k)], expected,
                5 * std::sqrt(expected))
        << k;
  }
}

TEST(RandomWarriorTest, WritesOneWarriorInTheOrderOfItsDraws) {
  TempDir dir;
  ProgramContext ctx = soupContext(dir.path());
  ctx.settings.randomspecies = 1;
  ctx.settings.randomtagrange = 20;
  const CellFile cell = cellFile(ctx, 3, 2);
  ScriptedRandom random{
      0.505f, 0.075f,  // species tag: column 50 mod 20, row 7
      pick(1, 5),      // length 1 + 1
      // line 1: mov .f $ small -1, # large 42
      pick(7, 30), pick(3, 9), pick(1, 8), 0.1f, pick(1, 2), 0.9f, pick(0, 8),
      0.5f, pick(42, 80),
      // line 2: dat .ab { large 79, < small 0 (its sign draw changes nothing)
      pick(19, 30), pick(7, 9), pick(6, 8), 0.3f, pick(79, 80), pick(4, 8),
      0.2f, pick(0, 2), 0.9f,
      // start: not 0 by end0chance, then INT(r * 2)
      0.7f, pick(1, 2)};
  random.setStrict(true);
  const NewWarrior warrior = writeRandomWarrior(ctx, random, cell);
  // All 23 draws are used: two for the tag, one for the length, nine for each of the two lines and
  // two for the start.
  EXPECT_EQ(random.remaining(), 0u);
  EXPECT_EQ(warrior.length, 2);
  EXPECT_EQ(warrior.origin, "02_03.red");
  EXPECT_EQ(warrior.species, "07_10");
  // Compares the whole file byte by byte, including the CR LF line ends, the widths of the value
  // fields and the species line after the end line.
  EXPECT_EQ(slurp(cell.path),
            ";redcode\r\n"
            ";name 02_03.red\r\n"
            ";author anonymous\r\n"
            ";strategy Evolved by Quillora 1.1a\r\n"
            ";origin 02_03.red\r\n"
            ";parent random\r\n"
            ";generation 0\r\n"
            ";assert 1\r\n"
            "mov.f  $   -1 , #   42\r\n"
            "dat.ab {   79 , <    0\r\n"
            "end 1\r\n"
            ";species 07_10\r\n");
}

TEST(RandomWarriorTest, ReplacesAnEarlierWarriorAndOwnCellIsTheSpecies) {
  TempDir dir;
  ProgramContext ctx = soupContext(dir.path());
  // Equal limits leave one possible length: the draw is multiplied by 1 and cut to 0, so the
  // result is 3 for any seed.
  ctx.settings.minstartsize = 3;
  ctx.settings.maxlen = 3;
  ctx.settings.maxpmlen = 3;
  const CellFile cell = cellFile(ctx, 5, 3);
  // The old file is much longer than a three-line warrior, so a write that only covered its
  // beginning would leave x characters behind.
  spit(cell.path, std::string(5000, 'x'));
  MersenneRandom random(1);
  const NewWarrior warrior = writeRandomWarrior(ctx, random, cell);
  const ParsedWarrior parsed = parseWarrior(slurp(cell.path), "03_05.red");
  ASSERT_EQ(parsed.problem, "");
  EXPECT_EQ(parsed.lines.size(), 3u);
  EXPECT_EQ(warrior.length, 3);
  EXPECT_EQ(parsed.species, "03_05.red");
  EXPECT_EQ(warrior.species, "03_05.red");
  EXPECT_EQ(parsed.header[5], ";parent random");
  // After the replacement the old content is expected under the temporary name, so the two files
  // have changed places.
  EXPECT_EQ(slurp(dir.file("random.tmp")), std::string(5000, 'x'));
}

TEST(RandomWarriorTest, AFailedWriteIsAFileErrorAndKeepsTheOldWarrior) {
  TempDir dir;
  const ProgramContext ctx = soupContext(dir.path());
  const CellFile cell = cellFile(ctx, 1, 1);
  spit(cell.path, "old warrior\r\n");
  // A directory under the temporary name makes writing the new text fail before the cell's own
  // file is touched.
  std::filesystem::create_directory(dir.file("random.tmp"));
  MersenneRandom random(1);
  EXPECT_THROW(writeRandomWarrior(ctx, random, cell), FileError);
  EXPECT_EQ(slurp(cell.path), "old warrior\r\n");
}

// Many warriors from a real random stream: lengths uniform over minstartsize
// to maxlen, every field from its table, every value in its range.
TEST(RandomWarriorTest, ManyWarriorsStayInRange) {
  TempDir dir;
  ProgramContext ctx = soupContext(dir.path(), 5, 5);
  ctx.settings.minstartsize = 2;
  ctx.settings.maxlen = 9;
  ctx.settings.maxpmlen = 9;
  // A core of 100 makes 99 the largest value, which the check on v below relies on.
  ctx.settings.coresize = 100;
  ctx.settings.randomspecies = 1;
  const CellFile cell = cellFile(ctx, 2, 4);
  const std::set<std::string> opcodes = {"spl", "mov", "djn", "dat", "jmp",
                                         "jmn", "jmz", "sne", "seq", "add",
                                         "sub", "mul", "div", "mod"};
  const std::set<std::string> modifiers = {".i  ", ".f  ", ".x  ", ".a  ",
                                           ".b  ", ".ab ", ".ba "};
  const std::set<std::string> modes = {"# ", "$ ", "@ ", "* ",
                                       "< ", "> ", "{ ", "} "};
  MersenneRandom random(2024);
  std::map<int, int> lengths;
  int small = 0;
  int values = 0;
  const int kWarriors = 8000;
  for (int n = 0; n < kWarriors; ++n) {
    const NewWarrior warrior = writeRandomWarrior(ctx, random, cell);
    const ParsedWarrior w = parseWarrior(slurp(cell.path), cell.name);
    ASSERT_EQ(w.problem, "") << slurp(cell.path);
    // An empty cell each time: replacing a file costs far more on some file
    // systems, and this test is about the text.
    deleteFile(cell.path);
    const int length = static_cast<int>(w.lines.size());
    ASSERT_EQ(length, warrior.length);
    ++lengths[length];
    const TagPair tag = parseCellTag(ctx, w.species);
    // Two digits, an underscore and two digits: a cell name with its .red ending would be longer
    // and fail here.
    ASSERT_EQ(w.species.size(), 5u);
    ASSERT_LT(tag.first, 20);
    ASSERT_LT(tag.second, 20);
    for (const RedcodeLine& line : w.lines) {
      ASSERT_TRUE(opcodes.count(line.opcode)) << line.opcode;
      ASSERT_TRUE(modifiers.count(line.modifier)) << line.modifier;
      ASSERT_TRUE(modes.count(line.aMode)) << line.aMode;
      ASSERT_TRUE(modes.count(line.bMode)) << line.bMode;
      for (const std::string& field : {line.aValue, line.bValue}) {
        const int v = static_cast<int>(readNumber(field));
        // Formatting the number again must give the same text, which catches wrong padding as well
        // as stray characters.
        ASSERT_EQ(field, formatValueField(v));
        // Only small values can be negative, and they stop at length - 1: a warrior of two lines
        // may hold -1 but not -2.
        ASSERT_GE(v, -(length - 1));
        ASSERT_LT(v, 100);
        ++values;
        if (v < 0) ++small;
      }
    }
  }
  // Lengths 2 to 9 make eight, and with 8000 warriors each of them should turn up.
  ASSERT_EQ(lengths.size(), 8u);
  EXPECT_EQ(lengths.begin()->first, 2);
  EXPECT_EQ(lengths.rbegin()->first, 9);
  for (const auto& [length, count] : lengths) {
    // 1000 expected for each; the bound is five standard deviations.
    EXPECT_NEAR(count, kWarriors / 8, 150) << "length " << length;
  }
  // Negative values come only from small values: 0.3 * 0.5 * (1 - 1/length)
  // of all values on average, about 12 percent here.
  EXPECT_NEAR(static_cast<double>(small) / values, 0.12, 0.015);
}

TEST(RandomWarriorTest, OneLineWarriorsStartAtZeroWithZeroSmallValues) {
  TempDir dir;
  ProgramContext ctx = soupContext(dir.path());
  ctx.settings.maxlen = 1;
  // Draws lie below 1, so a chance of 1 makes each value a small one, and INT(r * 1) is then 0.
  ctx.settings.dataAsmall = 1;
  ctx.settings.dataBsmall = 1;
  const CellFile cell = cellFile(ctx, 1, 1);
  MersenneRandom random(5);
  for (int n = 0; n < 200; ++n) {
    writeRandomWarrior(ctx, random, cell);
    const ParsedWarrior w = parseWarrior(slurp(cell.path), cell.name);
    deleteFile(cell.path);
    ASSERT_EQ(w.problem, "");
    ASSERT_EQ(w.lines.size(), 1u);
    // Holds on both paths of randomStart: either end0chance gives 0 directly, or the draw over a
    // length of 1 does.
    EXPECT_EQ(w.start, 0);
    EXPECT_EQ(w.lines[0].aValue, "   0");
    EXPECT_EQ(w.lines[0].bValue, "   0");
  }
}

TEST(RandomWarriorTest, RandomWarriorsAssembleInPmars) {
  TempDir dir;
  ProgramContext ctx =
      soupContext(dir.path());  // the defaults: maxlen 5, core 80
  ctx.settings.randomspecies = 1;
  MersenneRandom random(99);
  for (int n = 0; n < 150; ++n) {
    // Walks through 25 cells, x first: n = 7 gives x 3 and y 2. The 150 warriors go round six
    // times, so later ones replace earlier files.
    const CellFile cell = cellFile(ctx, 1 + n % 5, 1 + n / 5 % 5);
    writeRandomWarrior(ctx, random, cell);
    const std::string output = assembleInPmars(cell.path);
    // Finding "scores" shows that pMARS got as far as reporting a result.
    ASSERT_NE(output.find("scores"), std::string::npos)
        << slurp(cell.path) << output;
    // The first letter is left out so that both "Error" and "error" match, and likewise for
    // warnings.
    ASSERT_EQ(output.find("rror"), std::string::npos) << output;
    ASSERT_EQ(output.find("arning"), std::string::npos) << output;
  }
}

}  // namespace
}  // namespace quillora
