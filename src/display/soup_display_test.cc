/*
 * Checks the soup map on a FakeConsole, whose characters, colours and cursor can be read back. The
 * fixture writes real warrior files into a temporary soup of 6 x 3 cells, so drawSoup runs the
 * whole way from file through display cache to screen. Redraw tests depend on menu_ keeping its
 * cache and cacheValid between calls. The tests at the end need no fixture: they call the glyph,
 * colour, geometry and status text functions directly with values at the edges of their ranges.
 */
#include "display/soup_display.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/errors.h"
#include "soup/warrior_format.h"
#include "testing/fake_console.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

// Counts the prints that reach a FakeConsole, to show that a redraw prints
// whole rows and runs rather than single characters.
class CountingConsole final : public Console {
 public:
  // Keeps a reference, so the inner console has to outlive this one. Everything drawn lands there,
  // and tests read the screen from the inner console and only the count from this one.
  explicit CountingConsole(FakeConsole& inner) : inner_(inner) {}
  void clear() override { inner_.clear(); }
  void print(std::string_view text, bool lineEnd) override {
    ++prints_;
    inner_.print(text, lineEnd);
  }
  void moveTo(int row, int column) override { inner_.moveTo(row, column); }
  void showCursor(bool visible) override { inner_.showCursor(visible); }
  void setColour(int colour) override { inner_.setColour(colour); }
  std::string readKey() override { return inner_.readKey(); }
  std::string readLine() override { return inner_.readLine(); }
  void releaseTerminal() override {}
  void reclaimTerminal() override {}
  int prints() const { return prints_; }

 private:
  FakeConsole& inner_;
  int prints_ = 0;
};

class SoupDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx_.settings.soupdir = dir_.file("soup");
    std::filesystem::create_directory(ctx_.settings.soupdir);
    ctx_.settings.xsize = 6;
    ctx_.settings.ysize = 3;
    ctx_.settings.textcolor = 2;
    computeNameWidths(ctx_);
    // Works from ysize and xsize, so the settings have to be in place first; 3 rows give statusRow
    // 6.
    computeStatusGeometry(ctx_);
    menu_.displayCache = DisplayCache(6, 3);  // the soup's size
  }

  // A warrior of `length` instruction lines in cell (x, y).
  void putWarrior(int x, int y, int length, const std::string& origin,
                  const std::string& species) {
    std::string text = ";redcode\r\n;name " + cellFileName(ctx_, x, y) +
                       "\r\n;origin " + origin + "\r\n;generation 3\r\n";
    // Only these lines make up the length. The closing end line does not count, so length 0 writes
    // a file whose cell is still drawn as empty.
    for (int i = 0; i < length; ++i) {
      text += formatRedcodeLine({"mov", ".i  ", "$ ", "   0", "$ ", "   1"});
      text += "\r\n";
    }
    text += "end 0\r\n;species " + species + "\r\n";
    spit(cellPath(ctx_, x, y), text);
  }

  TempDir dir_;
  ProgramContext ctx_;
  MenuState menu_;
  // 25 rows and 80 columns leave ample room for the frame of 5 rows and 8 columns.
  FakeConsole console_{25, 80};
};

TEST_F(SoupDisplayTest, EmptySoupDrawsTheFrameInTextColour) {
  // No warrior file exists here, so this also covers cells whose file cannot be found: they read
  // as empty and the draw completes.
  drawSoup(ctx_, menu_, console_);
  EXPECT_EQ(console_.screenText(),
            ".------.\n"
            "|      |\n"
            "|      |\n"
            "|      |\n"
            "`------'\n");
  // Columns 1 and 8 are the left and right borders, checked on all five frame rows.
  for (int row = 1; row <= 5; ++row) {
    EXPECT_EQ(console_.colourAt(row, 1), 2) << row;
    EXPECT_EQ(console_.colourAt(row, 8), 2) << row;
  }
  EXPECT_FALSE(menu_.soupHasWarriors);
  EXPECT_TRUE(menu_.cacheValid);
}

TEST_F(SoupDisplayTest, CellsShowTheirGlyphsAtTheirPositions) {
  // The lengths 9, 10, 36 and 62 lie where the glyph ranges meet, and three of the cells stand in
  // a corner of the soup, where a wrong offset would overwrite the frame.
  putWarrior(1, 1, 9, "01_01.red", "01_01.red");
  putWarrior(6, 1, 10, "01_06.red", "01_06.red");
  putWarrior(3, 2, 36, "02_03.red", "02_03.red");
  putWarrior(6, 3, 62, "03_06.red", "03_06.red");
  putWarrior(2, 3, 0, "03_02.red", "03_02.red");  // no instruction line
  drawSoup(ctx_, menu_, console_);
  EXPECT_EQ(console_.screenText(),
            ".------.\n"
            "|9    A|\n"
            "|  a   |\n"
            "|     !|\n"
            "`------'\n");
  EXPECT_TRUE(menu_.soupHasWarriors);
}

TEST_F(SoupDisplayTest, ColoursFollowEachColourMethod) {
  // xsize 6. Cell (2,1): length 4, origin 02_05, species 03_01.
  //          Cell (5,3): length 13, origin 00_00, species 01_04.
  putWarrior(2, 1, 4, "02_05", "03_01");
  putWarrior(5, 3, 13, "00_00 ", "01_04");
  struct Case {
    int colormethod;
    int colorshift;
    int colour21;
    int colour53;
  } cases[] = {
      {0, 0, 4 % 14 + 1, 13 % 14 + 1},                     // 5, 14
      {0, 3, (3 + 4) % 14 + 1, (3 + 13) % 14 + 1},         // 8, 3
      {1, 0, (6 * 2 + 5) % 14 + 1, 0 % 14 + 1},            // 4, 1
      {1, 2, (6 * 2 + 5 + 2) % 14 + 1, 2 % 14 + 1},        // 6, 3
      {2, 0, (6 * 3 + 1) % 14 + 1, (6 * 1 + 4) % 14 + 1},  // 6, 11
      {2, 14, (6 * 3 + 1 + 14) % 14 + 1, (6 + 4 + 14) % 14 + 1},
  };
  // Only the first pass reads the files. The later ones redraw from the cache, which shows that
  // colours are worked out anew from cached lengths and tags when the settings change. The last
  // case shifts by 14, a full turn, and so expects the colours of shift 0 again, 6 and 11.
  for (const Case& c : cases) {
    ctx_.settings.colormethod = static_cast<float>(c.colormethod);
    ctx_.settings.colorshift = static_cast<float>(c.colorshift);
    drawSoup(ctx_, menu_, console_);
    EXPECT_EQ(console_.charAt(2, 3), '4');
    EXPECT_EQ(console_.colourAt(2, 3), c.colour21)
        << "method " << c.colormethod << " shift " << c.colorshift;
    EXPECT_EQ(console_.charAt(4, 6), 'D');
    EXPECT_EQ(console_.colourAt(4, 6), c.colour53)
        << "method " << c.colormethod << " shift " << c.colorshift;
  }
}

TEST_F(SoupDisplayTest, RedrawFromTheCacheKeepsDeletedWarriorsUntilAFullDraw) {
  putWarrior(4, 2, 5, "02_04", "02_04");
  drawSoup(ctx_, menu_, console_);
  // From here on only the display cache knows the warrior, so whatever the next draw shows cannot
  // come from the file.
  std::filesystem::remove(cellPath(ctx_, 4, 2));

  ctx_.settings.colormethod = 0;
  ctx_.settings.colorshift = 1;
  drawSoup(ctx_, menu_, console_);  // cacheValid is still set
  EXPECT_EQ(console_.charAt(3, 5), '5');
  // Shift 1 plus length 5 gives colour 7: the cell is old, but its colour follows the new
  // settings.
  EXPECT_EQ(console_.colourAt(3, 5), (1 + 5) % 14 + 1);
  EXPECT_TRUE(menu_.soupHasWarriors);

  // Forces the files to be read again; the missing one now gives an empty entry, and
  // soupHasWarriors, worked out afresh by each draw, goes off.
  menu_.cacheValid = false;
  drawSoup(ctx_, menu_, console_);
  EXPECT_EQ(console_.charAt(3, 5), ' ');
  EXPECT_FALSE(menu_.soupHasWarriors);
}

TEST_F(SoupDisplayTest, AFullRowOfOneColourIsPrintedInOnePiece) {
  // Colour then depends on length alone: the 3s get colour 4 and the single 4 gets colour 5, which
  // splits row 3 into two runs.
  ctx_.settings.colormethod = 0;
  for (int x = 1; x <= 6; ++x) putWarrior(x, 2, 3, "02_01", "02_01");
  putWarrior(3, 3, 3, "03_03", "03_03");
  putWarrior(4, 3, 4, "03_04", "03_04");  // another colour: a second run
  CountingConsole counting(console_);
  drawSoup(ctx_, menu_, counting);
  EXPECT_EQ(console_.rowText(3), "|333333|");
  EXPECT_EQ(console_.rowText(4), "|  34  |");
  // Five frame rows, one run in row 2, two runs in row 3.
  EXPECT_EQ(counting.prints(), 5 + 1 + 2);
}

TEST_F(SoupDisplayTest, DrawCellLeavesItsColourAndHidesTheCursor) {
  ctx_.settings.colormethod = 2;
  // A colour other than the expected 9, so that the checks below fail if drawCell does not set
  // one.
  console_.setColour(7);
  // Length 87 is the first beyond the ranges of cellGlyph and gives '~'. With method 2 the origin
  // is ignored and species {1, 2} decides.
  drawCell(ctx_, console_, 6, 3, 87, {0, 0}, {1, 2});
  EXPECT_EQ(console_.charAt(4, 7), '~');
  const int colour = (6 * 1 + 2) % 14 + 1;
  EXPECT_EQ(console_.colourAt(4, 7), colour);
  EXPECT_EQ(console_.colour(), colour);
  EXPECT_FALSE(console_.cursorVisible());
}

TEST_F(SoupDisplayTest, ACellOutsideTheConsoleIsTheGeneralErrorStop) {
  FakeConsole small(5, 8);
  // Cell (8, 1) falls on column 9 of a console 8 columns wide. drawCell does not check positions
  // itself; the error comes from the console.
  EXPECT_THROW(drawCell(ctx_, small, 8, 1, 3, {}, {}), GeneralError);
}

TEST_F(SoupDisplayTest, ParkCursorGoesUnderTheSoup) {
  // Any colour but textcolor, 2 here, so that the last check proves the colour was put back.
  console_.setColour(5);
  parkCursor(ctx_, console_);
  EXPECT_EQ(console_.cursorRow(), 4);  // statusRow 6, minus 2
  EXPECT_EQ(console_.cursorColumn(), 1);
  EXPECT_FALSE(console_.cursorVisible());
  EXPECT_EQ(console_.colour(), 2);
}

TEST(CellGlyphTest, LengthsMapToTheirCharacters) {
  // Holds both ends of each glyph range, so a shifted bound or a wrong offset shows up, then
  // lengths outside them all: 0, 87, 500 and -3 share code 126, '~'.
  const struct {
    int length;
    int code;
  } cases[] = {{0, 126},  {1, '1'},  {9, '9'},   {10, 'A'},
               {35, 'Z'}, {36, 'a'}, {61, 'z'},  {62, '!'},
               {76, 47},  {77, 58},  {83, 64},   {84, 123},
               {86, 125}, {87, 126}, {500, 126}, {-3, 126}};
  for (const auto& c : cases) {
    EXPECT_EQ(cellGlyph(c.length), static_cast<char>(c.code)) << c.length;
  }
}

TEST(CellColourTest, StaysWithinOneToFourteen) {
  Settings settings;
  settings.xsize = 77;
  settings.colormethod = 0;
  settings.colorshift = 0;
  EXPECT_EQ(cellColour(settings, 13, {}, {}), 14);
  // Length 14 wraps round to the first colour, one step after length 13 has reached the last.
  EXPECT_EQ(cellColour(settings, 14, {}, {}), 1);
  settings.colormethod = 2;
  // Negative tags give negative sums: first -30 makes 77 * -30 - 7 = -2317, remainder -7, which is
  // lifted to 7 and gives colour 8.
  for (int first = -30; first <= 30; ++first) {
    const int colour = cellColour(settings, 5, {}, {first, -7});
    EXPECT_GE(colour, 1) << first;
    EXPECT_LE(colour, 14) << first;
  }
  EXPECT_EQ(cellColour(settings, 5, {}, {999, 999}),
            static_cast<int>((77LL * 999 + 999) % 14) + 1);
}

TEST(StatusGeometryTest, StatusLinePlacement) {
  // 20 - 24 is below 1 and is raised to 1, as is the result for 3 columns; 999 columns give 499 -
  // 24 = 475.
  EXPECT_EQ(statusColumnFor(40), 1);
  EXPECT_EQ(statusColumnFor(77), 14);
  EXPECT_EQ(statusColumnFor(3), 1);
  EXPECT_EQ(statusColumnFor(999), 475);
  EXPECT_EQ(statusRowFor(21), 24);
}

TEST(StatusPiecesTest, OneIterationReadsAsOneReportLine) {
  // The pieces are joined with nothing between them, as each brings its own leading blanks. 112.9
  // shows as 112 because scores are cut, not rounded.
  EXPECT_EQ(battlePiece("03_05", "03_06", 112.9f, 80.0f) +
                outcomePiece("03_05", "03_06") + breedingPiece(true, true, 4),
            "03_05 vs 03_06: 112  80  03_05-->03_06 CS Gen: 4     ");
}

TEST(StatusPiecesTest, ScoresAreIntegerPartsInFourColumns) {
  const struct {
    float score;
    // From 10000 up only the last four digits remain, so 100000 reads as 0000. The second score
    // stays at 7 to show that it keeps its own four columns.
    const char* field;
  } cases[] = {{0, "   0"},     {2.99f, "   2"},  {99.5f, "  99"},
               {300, " 300"},   {999.9f, " 999"}, {1000, "1000"},
               {12345, "2345"}, {100000, "0000"}};
  for (const auto& c : cases) {
    EXPECT_EQ(battlePiece("a", "b", c.score, 7),
              std::string("a vs b:") + c.field + "   7")
        << c.score;
  }
}

TEST(StatusPiecesTest, BreedingPieceFlags) {
  // C and S have fixed columns: a missing flag leaves a blank, so Gen starts at the same place in
  // all three lines.
  EXPECT_EQ(breedingPiece(false, false, 0), "    Gen: 0     ");
  EXPECT_EQ(breedingPiece(true, false, 12), " C  Gen: 12     ");
  EXPECT_EQ(breedingPiece(false, true, 1234), "  S Gen: 1234     ");
}

}  // namespace
}  // namespace quillora
