/*
 * Runs the list, run and battle tools on a small soup of 5 by 4 cells and checks the commands, the
 * screen and the waits for keys. The recording shell starts no program; its handler notes whether
 * the console was released at the moment of each command, which shows that the terminal was handed
 * over. The tests of listFile share the same fixture and add numbered text files to follow the
 * paging. Keys are scripted before the call, and a key still left afterwards shows that the tool
 * did not wait.
 */
#include "tools/cell_tools.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/errors.h"
#include "battle/command_lines.h"
#include "platform/interrupts.h"
#include "soup/cell_naming.h"
#include "testing/fake_console.h"
#include "testing/recording_shell.h"
#include "testing/soup_fixtures.h"
#include "testing/temp_dir.h"
#include "testing/test_warriors.h"
#include "testing/waiting_user_console.h"

namespace quillora {
namespace {

// Builds the soup folder and the viewer command, but no warriors; each test puts in the cells it
// needs.
class CellToolsTest : public ::testing::Test {
 protected:
  CellToolsTest() : console_(screen_) {
    clearInterrupts();
    Settings& s = ctx_.settings;
    // The blank in the folder name makes a command with an unquoted path differ from the expected
    // one.
    s.soupdir = dir_.file("my soup");
    s.xsize = 5;
    s.ysize = 4;
    s.screenlines = 22;
    std::filesystem::create_directory(s.soupdir);
    computeSoupValues(ctx_);
    // Built from the settings, so it has to come after they are filled in.
    ctx_.viewcmd = buildViewCommand(s);
    shell_.setHandler([this](const std::string&) {
      releasedDuringCommands_.push_back(console_.released());
    });
  }
  ~CellToolsTest() override { clearInterrupts(); }

  void putWarrior(int x, int y) {
    writeTestWarrior(cellPath(ctx_, x, y), cellFileName(ctx_, x, y), kImpLines);
  }
  void fillSoup() {
    // The bounds repeat ysize and xsize from the constructor and must change with them.
    for (int y = 1; y <= 4; ++y) {
      for (int x = 1; x <= 5; ++x) putWarrior(x, y);
    }
  }
  std::string quoted(int x, int y) {
    return quoteShellArgument(cellPath(ctx_, x, y));
  }
  // The counters run from the start of the test, so this holds only as long as no tool has yet
  // acted in it.
  void expectNothingHappened() {
    EXPECT_EQ(screen_.clears(), 0);
    EXPECT_EQ(screen_.transcript(), "");
    EXPECT_EQ(screen_.screenText(), "");
    EXPECT_TRUE(shell_.commands().empty());
    EXPECT_EQ(screen_.releases(), 0);
    EXPECT_EQ(screen_.keyReads(), 0);
  }

  TempDir dir_;
  ProgramContext ctx_;
  CellPos cursor_{1, 1};  // where the menu starts it
  FakeConsole screen_;
  WaitingUserConsole console_;
  RecordingShell shell_;
  std::vector<bool> releasedDuringCommands_;
};

TEST_F(CellToolsTest, ToolsOnACellWithoutWarriorDoNothing) {
  // (3, 2) is missing; (4, 2) holds only comments and an end line.
  writeTextFile(cellPath(ctx_, 4, 2),
                ";redcode\r\n;name 02_04.red\r\n;a comment longer than "
                "twenty characters\r\nend  0\r\n");
  for (const int x : {3, 4}) {
    SCOPED_TRACE(x);
    cursor_ = {x, 2};
    EXPECT_FALSE(listCell(ctx_, cursor_, console_, shell_));
    EXPECT_FALSE(runCell(ctx_, cursor_, console_, shell_));
    // The cell under the cursor is checked before the opponent, so even a valid direction is
    // refused here.
    for (char key = '1'; key <= '9'; ++key) {
      EXPECT_FALSE(battleCell(ctx_, cursor_, console_, shell_, key));
    }
    expectNothingHappened();
  }
}

// Keys 5 and 6 are left out because they would fight: 5 is the cell itself and 6 leads to the
// warrior at (2, 1). Cells in column 0 or row 0 are refused because no file exists for them.
TEST_F(CellToolsTest, BattleAgainstAMissingOrOutsideNeighbourDoesNothing) {
  putWarrior(1, 1);
  putWarrior(2, 1);
  cursor_ = {1, 1};
  // Above the top row, left of the first column, and an empty cell (2, 2).
  for (const char key : {'1', '2', '3', '4', '7', '8', '9'}) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(battleCell(ctx_, cursor_, console_, shell_, key));
  }
  expectNothingHappened();
}

TEST_F(CellToolsTest, BattleCommandsFollowTheKeypad) {
  fillSoup();
  cursor_ = {3, 2};
  struct Case {
    char key;
    int x;
    int y;
  };
  // Rows grow downwards while the keypad's digits grow upwards, so from (3, 2) key 1 leads down
  // and left to (2, 3), and key 9 up and right to (4, 1).
  const Case cases[] = {{'1', 2, 3}, {'2', 3, 3}, {'3', 4, 3},
                        {'4', 2, 2}, {'5', 3, 2}, {'6', 4, 2},
                        {'7', 2, 1}, {'8', 3, 1}, {'9', 4, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Each battle ends with one wait, so each needs a new key.
    console_.pressWhenWaiting({"x"});
    EXPECT_TRUE(battleCell(ctx_, cursor_, console_, shell_, c.key));
    ASSERT_FALSE(shell_.commands().empty());
    EXPECT_EQ(shell_.commands().back(),
              "pmarsv -s 80 -p 80 -c 800 -l 5 -d 5 -v 564 " + quoted(3, 2) +
                  " " + quoted(c.x, c.y));
  }
  EXPECT_EQ(shell_.commands().size(), 9u);
  EXPECT_EQ(releasedDuringCommands_, std::vector<bool>(9, true));
  EXPECT_FALSE(console_.released());
  EXPECT_FALSE(console_.gaveUp());
}

// The tool does not compare the neighbour with the soup's size; a file that holds a warrior is
// enough. Key 3 leads from (5, 4) to (6, 5).
TEST_F(CellToolsTest, BattleFightsAStaleFileBeyondTheLastRowAndColumn) {
  putWarrior(5, 4);
  putWarrior(6, 5);
  cursor_ = {5, 4};
  console_.pressWhenWaiting({"x"});
  EXPECT_TRUE(battleCell(ctx_, cursor_, console_, shell_, '3'));
  ASSERT_EQ(shell_.commands().size(), 1u);
  EXPECT_EQ(shell_.commands()[0],
            ctx_.viewcmd + quoted(5, 4) + " " + quoted(6, 5));
}

TEST_F(CellToolsTest, BattlePromptsAndWaitsForAFreshKey) {
  fillSoup();
  cursor_ = {2, 2};
  // Typed before the prompt shows, so these keys must not answer it.
  screen_.pushKeys("typed ahead");
  console_.pressWhenWaiting({"x"});
  EXPECT_TRUE(battleCell(ctx_, cursor_, console_, shell_, '6'));
  EXPECT_EQ(screen_.clears(), 1);
  EXPECT_EQ(screen_.pendingKeys(), 0u);
  ASSERT_EQ(console_.sights().size(), 1u);
  const WaitingUserConsole::Sight& sight = console_.sights()[0];
  // Twenty line ends lead to row 21, one above the last of 22 rows, and 62 blanks to column 63.
  // The prompt has 16 characters with its final blank, so the cursor ends in column 79.
  EXPECT_EQ(sight.screen,
            std::string(20, '\n') + std::string(62, ' ') + "(press any key)\n");
  EXPECT_EQ(sight.row, 21);
  EXPECT_EQ(sight.column, 63 + 16);
  EXPECT_FALSE(console_.gaveUp());
}

TEST_F(CellToolsTest, RunShowsTheCellAloneWithoutWaiting) {
  putWarrior(2, 3);
  cursor_ = {2, 3};
  console_.pressWhenWaiting({"x"});
  EXPECT_TRUE(runCell(ctx_, cursor_, console_, shell_));
  ASSERT_EQ(shell_.commands().size(), 1u);
  // The file name gives the row before the column: cell (2, 3) is 03_02.red.
  EXPECT_EQ(shell_.commands()[0],
            "pmarsv -s 80 -p 80 -c 800 -l 5 -d 5 -v 564 '" + dir_.path() +
                "/my soup/03_02.red'");
  EXPECT_EQ(releasedDuringCommands_, std::vector<bool>{true});
  EXPECT_EQ(screen_.clears(), 1);
  EXPECT_EQ(console_.keysLeft(), 1u);
}

TEST_F(CellToolsTest, ListShowsTheCellFile) {
  putWarrior(1, 1);
  console_.pressWhenWaiting({"x"});
  EXPECT_TRUE(listCell(ctx_, cursor_, console_, shell_));
  ASSERT_EQ(console_.sights().size(), 1u);
  EXPECT_EQ(console_.sights()[0].screen,
            ";redcode\n;name 01_01.red\n;author test\n;assert 1\n"
            "mov.i  $    0 , $    1\nend  0\n");
  EXPECT_TRUE(shell_.commands().empty());
}

class ListFileTest : public CellToolsTest {
 protected:
  // A count of 0 writes an empty file.
  std::string writeLines(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i)
      text += "line " + std::to_string(i) + "\r\n";
    const std::string path = dir_.file("list.txt");
    writeTextFile(path, text);
    return path;
  }
  // The screen text closes its last line too, although listFile prints no line end there.
  static std::string screenOf(int first, int last) {
    std::string text;
    for (int i = first; i <= last; ++i)
      text += "line " + std::to_string(i) + "\n";
    return text;
  }
};

TEST_F(ListFileTest, AFullPageFitsOnOneScreen) {
  console_.pressWhenWaiting({"x"});
  listFile(ctx_, console_, shell_, writeLines(22));
  ASSERT_EQ(console_.sights().size(), 1u);
  EXPECT_EQ(console_.sights()[0].screen, screenOf(1, 22));
  // The last line has no line end, so the screen does not scroll.
  EXPECT_EQ(console_.sights()[0].row, 22);
  EXPECT_EQ(console_.sights()[0].column, 8);
  EXPECT_EQ(screen_.clears(), 1);
  EXPECT_FALSE(console_.gaveUp());
}

// The page break comes when the 23rd line is about to be printed. A file of exactly 22 lines
// therefore has just the final wait.
TEST_F(ListFileTest, OneMoreLineMakesASecondPage) {
  console_.pressWhenWaiting({"x", "y"});
  listFile(ctx_, console_, shell_, writeLines(23));
  ASSERT_EQ(console_.sights().size(), 2u);
  EXPECT_EQ(console_.sights()[0].screen, screenOf(1, 22));
  EXPECT_EQ(console_.sights()[1].screen, screenOf(23, 23));
  EXPECT_EQ(console_.sights()[1].row, 1);
  EXPECT_EQ(screen_.clears(), 2);
  EXPECT_FALSE(console_.gaveUp());
}

TEST_F(ListFileTest, KeysTypedDuringAPageAreDiscardedAtThePageBreak) {
  // The first key ends page one; the rest of the typing is dropped, so the
  // last page still waits for a key pressed while it shows.
  screen_.pushKeys("abc");
  console_.pressWhenWaiting({"x"});
  listFile(ctx_, console_, shell_, writeLines(30));
  EXPECT_EQ(screen_.pendingKeys(), 0u);
  // The page break took "a" at once, without an actual wait, so only the last page counts as a
  // sight.
  ASSERT_EQ(console_.sights().size(), 1u);
  EXPECT_EQ(console_.sights()[0].screen, screenOf(23, 30));
}

TEST_F(ListFileTest, AnEmptyFileClearsAndWaits) {
  console_.pressWhenWaiting({"x"});
  listFile(ctx_, console_, shell_, writeLines(0));
  ASSERT_EQ(console_.sights().size(), 1u);
  EXPECT_EQ(console_.sights()[0].screen, "");
  EXPECT_EQ(screen_.clears(), 1);
}

// The interrupt ends the wait at the page break. Neither a second page nor the closing wait may
// then ask for another key.
TEST_F(ListFileTest, CtrlCEndsTheListing) {
  console_.pressWhenWaiting({WaitingUserConsole::kInterrupt});
  listFile(ctx_, console_, shell_, writeLines(100));
  EXPECT_EQ(screen_.clears(), 1);
  EXPECT_EQ(screen_.rowText(22), "line 22");
  EXPECT_FALSE(console_.gaveUp());
}

TEST_F(ListFileTest, AMissingFileIsAFileError) {
  EXPECT_THROW(listFile(ctx_, console_, shell_, dir_.file("missing")),
               FileError);
}

// The file need not exist, since listFile does not open it when listprog is set. Its apostrophe
// closes the quotes, stands escaped and opens them again.
TEST_F(ListFileTest, ListprogTakesOverWithoutAWait) {
  ctx_.settings.listprog = "less -R";
  console_.pressWhenWaiting({"x"});
  listFile(ctx_, console_, shell_, dir_.file("it's here"));
  ASSERT_EQ(shell_.commands().size(), 1u);
  EXPECT_EQ(shell_.commands()[0],
            "less -R '" + dir_.path() + "/it'\\''s here'");
  EXPECT_EQ(releasedDuringCommands_, std::vector<bool>{true});
  EXPECT_EQ(screen_.clears(), 1);
  EXPECT_EQ(console_.keysLeft(), 1u);
}

}  // namespace
}  // namespace quillora
