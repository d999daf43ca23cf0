/*
 * Writes warrior files into a temporary soup directory and checks the header readWarriorHeader
 * gives back; the table of keyword edges skips the disk and hands its text to scanWarriorHeader.
 * Writing a cell and reading it both start from the fixture's ctx_, so they agree on the file.
 * Together the cases pin down that a later usable record replaces an earlier one, that short lines
 * do not count as instructions, and that a cell with no file to read gives an empty header.
 */
#include "soup/warrior_header_reader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/text_file.h"
#include "soup/cell_naming.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

class WarriorHeaderReaderTest : public testing::Test {
 protected:
  WarriorHeaderReaderTest() {
    ctx_.settings.soupdir = dir_.path();
    computeNameWidths(ctx_);
  }

  void writeCell(int x, int y, const std::string& text) {
    spit(cellPath(ctx_, x, y), text);
  }

  TempDir dir_;
  ProgramContext ctx_;
};

// Checks more than the length, because a header can have length 0 and still carry an origin, as
// the comments-only cell below does.
void expectEmpty(const WarriorHeader& h) {
  EXPECT_EQ(h.length, 0);
  EXPECT_EQ(h.origin, "");
  EXPECT_EQ(h.species, "");
  EXPECT_EQ(h.generation, 0);
  EXPECT_EQ(h.wins, 0);
  EXPECT_EQ(h.score, 0);
  EXPECT_EQ(h.name, "");
  EXPECT_EQ(h.parents, "");
}

TEST_F(WarriorHeaderReaderTest, ReadsBackWhatTheWriterWrote) {
  WarriorHeader written;
  written.name = cellFileName(ctx_, 5, 3);
  written.origin = "02_09.red";
  written.parents = "03_06.red 04_05.red";
  written.generation = 17;
  std::string text;
  writeWarriorHeader(text, ctx_.settings, written);
  for (int i = 0; i < 4; ++i) {
    text += formatRedcodeLine(
        {"mov", ".i  ", "$ ", formatValueField(i), "@ ", formatValueField(-i)});
    text += kLineEnd;
  }
  // written.species was left unset, so the species read back can come only from this tail.
  writeWarriorTail(text, 2, "07_13");
  writeCell(5, 3, text);

  const WarriorHeader read = readWarriorHeader(ctx_, 5, 3);
  EXPECT_EQ(read.origin, written.origin);
  EXPECT_EQ(read.species, "07_13");
  EXPECT_EQ(read.generation, written.generation);
  EXPECT_EQ(read.length, 4);
  EXPECT_EQ(read.wins, 0);
  EXPECT_EQ(read.score, 0);
  // Both were set in written, yet the reader is expected to leave them empty.
  EXPECT_EQ(read.name, "");
  EXPECT_EQ(read.parents, "");
}

TEST_F(WarriorHeaderReaderTest, ReadsAHandWrittenFileLineByLine) {
  const std::string twentyChars = "mov.i  $    1 , $   ";  // not counted
  // Guards the literal against edits: at 20 characters it must stay uncounted, while the 22
  // characters of the MOV.I line count.
  ASSERT_EQ(twentyChars.size(), 20u);
  writeCell(7, 2,
            ";redcode\r\n"
            ";origin 07_03.red\r\n"
            "   ;ORIGIN 09_11.RED\r\n"  // last one wins
            ";origin \r\n"              // nothing after: ignored
            ";origin\r\n"
            ";Generation 4\r\n"
            "   ;GENERATION   12 children\r\n"
            ";generation \r\n"
            ";species 03_17  \r\n"           // trailing blanks kept
            "MOV.I  $    0 , $    1\r\n"     // 22 characters: counted
            "   dat.f  #    0 , #    0\r\n"  // indented: still counted
                + twentyChars + "\r\n" +
                "jmp 0\r\n"  // short: not counted
                ";assert 1 and a long comment line here\r\n"
                "endless.f  $    0 , $    1\r\n"  // "end" without blank
                "END 0 and a very long closing line\r\n"
                ";wins 2\r\n"
                ";score    150.5 points\r\n"
                "spl.b  $    1 , $    0 after the end line\r\n"
                ";Species 12_04.RED\r\n"
                ";score 150.25\r\n"
                ";WINS 3\r\n");

  // The four counted lines are MOV.I, dat.f, endless.f and spl.b; the last shows that the scan
  // goes on past the END line. Origin and species come back in lower case, and generation 12 is
  // read up to the blank before "children".
  const WarriorHeader h = readWarriorHeader(ctx_, 7, 2);
  EXPECT_EQ(h.origin, "09_11.red");
  EXPECT_EQ(h.generation, 12);
  EXPECT_EQ(h.species, "12_04.red");
  EXPECT_EQ(h.wins, 3);
  // 150.25 has an exact float value, so plain equality is enough.
  EXPECT_EQ(h.score, 150.25f);
  EXPECT_EQ(h.length, 4);
}

TEST_F(WarriorHeaderReaderTest, KeywordValuesAndTheirEdges) {
  struct Case {
    const char* lines;
    const char* origin;
    const char* species;
    float generation, wins, score;
  };
  // The row with generation 3 ends one line with a lone \n and the next with a lone \r, and both
  // must split. In the last rows 1e400 is too large for a float and gives no count, while 1e12 is
  // finite and is cut to 9999999.
  const Case cases[] = {
      {";origin 02_03.red\r\n;origin \r\n", "02_03.red", "", 0, 0, 0},
      {";origin \r\n", "", "", 0, 0, 0},
      {";species 03_17  \r\n", "", "03_17  ", 0, 0, 0},
      {";species\r\n;species \r\n", "", "", 0, 0, 0},
      {";score 42\r\n", "", "", 0, 0, 42},
      {";score      42\r\n", "", "", 0, 0, 42},
      {";score   \r\n", "", "", 0, 0, 0},
      {";score\t7\r\n", "", "", 0, 0, 0},  // the keyword needs its blank
      {";wins x\r\n", "", "", 0, 0, 0},
      {";wins 5\r\n;wins 6\r\n", "", "", 0, 6, 0},
      {";generation 3\n;origin 01_01.red\rmov", "01_01.red", "", 3, 0, 0},
      {";score 1E2\r\n", "", "", 0, 0, 100},
      // Records no battle can give read as none (a count past what the
      // file can hold as its limit), so that they never rank a mate.
      {";score -50\r\n;wins -3\r\n", "", "", 0, 0, 0},
      {";score 1e400\r\n;wins 1e400\r\n", "", "", 0, 0, 0},
      {";score 300.5\r\n;wins 1e12\r\n", "", "", 0, 9999999, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    const WarriorHeader h = scanWarriorHeader(c.lines);
    EXPECT_EQ(h.origin, c.origin);
    EXPECT_EQ(h.species, c.species);
    EXPECT_EQ(h.generation, c.generation);
    EXPECT_EQ(h.wins, c.wins);
    EXPECT_EQ(h.score, c.score);
    // The one instruction in the table, a bare mov, is too short to count.
    EXPECT_EQ(h.length, 0);
  }
}

TEST_F(WarriorHeaderReaderTest, CellsWithoutInstructionsReadAsEmpty) {
  // The test warrior's only instruction is too short to count.
  writeCell(1, 1, ";redcode\r\n;name test\r\njmp 0\r\nend\r\n");
  expectEmpty(readWarriorHeader(ctx_, 1, 1));

  // Length 0 does not blank the fields that the comment lines filled.
  writeCell(2, 1, ";origin 02_01.red\r\n;species 02_01.red\r\n");
  const WarriorHeader commentsOnly = readWarriorHeader(ctx_, 2, 1);
  EXPECT_EQ(commentsOnly.length, 0);
  EXPECT_EQ(commentsOnly.origin, "02_01.red");

  writeCell(3, 1, "");
  expectEmpty(readWarriorHeader(ctx_, 3, 1));

  expectEmpty(readWarriorHeader(ctx_, 4, 1));  // no file
  expectEmpty(readWarriorHeader(ctx_, 0, 0));  // outside the soup
  expectEmpty(readWarriorHeader(ctx_, 1, 22));

  // A directory standing where the cell's file would be must read as empty, not throw.
  std::filesystem::create_directory(cellPath(ctx_, 5, 1));
  expectEmpty(readWarriorHeader(ctx_, 5, 1));
}

}  // namespace
}  // namespace quillora
