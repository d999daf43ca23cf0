// The real program in a real terminal (tmux) as a user meets it: started
// with -C for another folder, quitting without the map scrolling away in
// terminals of different sizes, and a visual battle whose final scores stay
// on the screen until the one key that returns to the map.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "hall/hall_store.h"
#include "platform/shell.h"
#include "testing/program_output.h"
#include "testing/temp_dir.h"
#include "testing/tmux_session.h"

namespace quillora {
namespace {

constexpr char kMenuEnd[] = "(E) evolve  (Q) quit";

// quillora with arguments in dir, then the pane's shell writes «EXITED
// <status>» where the program left the cursor, without a line end, and
// stays open. The visual simulator draws on the terminal, not in a window.
std::string inTerminal(const std::string& dir, const std::string& arguments) {
  return "cd " + quoteShellArgument(dir) + " && unset DISPLAY; " +
         QUILLORA_BINARY + " " + arguments +
         "; printf 'EXITED %s' $?; exec sleep 600";
}

// The screen after start-up with the frame and the menu line in yellow (a
// bright colour), the terminal type and NO_COLOR as given ("-" unsets it).
std::string escapedScreen(const std::string& term,
                          const std::string& noColour) {
  TempDir work;
  writeSettings(work.path(), {"xsize 20", "ysize 5", "textcolor 14"});
  const std::string environment =
      (noColour == "-" ? "-u NO_COLOR" : "NO_COLOR=" + noColour) +
      " TERM=" + term;
  TmuxSession session("cd " + quoteShellArgument(work.path()) + " && env " +
                      environment + " " + QUILLORA_BINARY + "; exec sleep 600");
  if (!session.started() || !session.waitForText(kMenuEnd)) return "";
  return session.screenWithEscapes();
}

std::vector<std::string> rowsOf(const std::string& screen) {
  std::vector<std::string> rows;
  std::istringstream in(screen);
  for (std::string row; std::getline(in, row);) rows.push_back(row);
  return rows;
}

std::string imp(const std::string& name) {
  return ";redcode\r\n;name " + name +
         "\r\n;author anonymous\r\n;strategy Evolved by Quillora 1.1a\r\n"
         ";origin " +
         name + "\r\n;parent random\r\n;generation 0\r\n;assert 1\r\n" +
         "mov.i  $    0 , $    1\r\nend 0\r\n;species " + name + "\r\n";
}

TEST(UserTerminalTest, DirectoryOptionRunsInThatFolder) {
  TempDir work;
  std::filesystem::create_directory(work.file("evolve here"));
  TmuxSession session(inTerminal(work.path(), "-C 'evolve here'"));
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.waitForText(kMenuEnd)) << session.lastScreen();
  EXPECT_TRUE(std::filesystem::exists(work.file("evolve here/quillora.ini")));
  EXPECT_TRUE(std::filesystem::is_directory(work.file("evolve here/soup")));
  session.sendKey("q");
  ASSERT_TRUE(session.waitForText("EXITED 0")) << session.lastScreen();
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(work.path())) {
    names.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(names, std::vector<std::string>{"evolve here"});
}

// With the default soup (77 x 21) the status row is row 24, the last one of
// an 80 x 24 terminal: a line feed there would push the frame's top away.
// The menu line and the hall's line under it are blanked first, so that the
// prompt stands on a clean line.
TEST(UserTerminalTest, QuitLeavesTheCursorWhereTheStatusRowStarts) {
  const std::string frameTop = "." + std::string(77, '-') + ".";
  const std::string frameBottom = "`" + std::string(77, '-') + "'";
  for (const auto& [columns, rows] : {std::pair{80, 24}, std::pair{120, 40}}) {
    SCOPED_TRACE(std::to_string(columns) + " x " + std::to_string(rows));
    TempDir work;
    std::filesystem::create_directory(work.file("soup"));
    spit(work.file("soup/01_01.red"), imp("01_01.red"));
    const HallStore hall(work.file("hall"), 20);
    ASSERT_TRUE(hall.prepare());
    ASSERT_EQ(hall.enter({imp("Hall 00000000000a"), "00000000000a", 150.5f,
                          "nanotest/*.red, 250 rounds", 12,
                          "2026-12-24T09:41:07", "01_01", 0, "01_01.red"}),
              HallStore::Outcome::kEntered);
    TmuxSession session(inTerminal(work.path(), ""), columns, rows);
    ASSERT_TRUE(session.started());
    ASSERT_TRUE(session.waitForText(kMenuEnd)) << session.lastScreen();
    if (rows > 24) {
      ASSERT_TRUE(session.waitForText(
          "Hall (H): best 150.5 (nanotest/*.red, 250 rounds)"))
          << session.lastScreen();
    }
    session.sendKey("q");
    ASSERT_TRUE(session.waitForText("EXITED 0")) << session.lastScreen();
    const std::vector<std::string> shown = rowsOf(session.lastScreen());
    ASSERT_GE(shown.size(), 24u) << session.lastScreen();
    EXPECT_EQ(shown[0], frameTop) << session.lastScreen();
    EXPECT_EQ(shown[22], frameBottom) << session.lastScreen();
    EXPECT_EQ(shown[23], "EXITED 0") << session.lastScreen();
    for (std::size_t row = 24; row < shown.size(); ++row) {
      EXPECT_EQ(shown[row], "") << row << "\n" << session.lastScreen();
    }
    EXPECT_EQ(session.paneFormat("#{cursor_y}"), "23");
  }
}

TEST(UserTerminalTest, BrightColoursAreTheTerminalsOwnAndNoColourDrawsPlain) {
  struct Case {
    std::string term;
    std::string noColour;
    int foreground;  // of the yellow frame: -1 none, 3 yellow, 11 bright
    bool bold;
  };
  const Case cases[] = {
      {"tmux-256color", "-", 11, false},
      {"tmux-256color", "", 11, false},  // set but empty asks for nothing
      {"screen", "-", 3, true},          // 8 colours: bold, as ever
      {"tmux-256color", "1", -1, false},
      {"screen", "yes", -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term + " NO_COLOR " + c.noColour);
    const std::string escaped = escapedScreen(c.term, c.noColour);
    const auto rows = parseEscapedScreen(escaped);
    ASSERT_GE(rows.size(), 8u) << escaped;
    ASSERT_GE(rows[7].size(), 3u) << escaped;
    for (const ScreenCell& cell :
         {rows[0][0], rows[6][0], rows[7][1], rows[7][2]}) {
      EXPECT_EQ(cell.foreground, c.foreground) << escaped;
      EXPECT_EQ(cell.bold, c.bold) << escaped;
    }
    EXPECT_EQ(rows[0][0].character, '.');
    EXPECT_EQ(rows[7][1].character, '(');
    if (c.foreground < 0) {
      for (const auto& row : rows) {
        for (const ScreenCell& cell : row) {
          EXPECT_EQ(cell.foreground, -1) << escaped;
          EXPECT_FALSE(cell.bold) << escaped;
        }
      }
    }
  }
}

// The simulator shows its core until a key, then prints the final scores as
// it ends; they stay on the screen with the prompt, and one key brings the
// map back.
TEST(UserTerminalTest, VisualBattleKeepsTheFinalScoresUntilOneKey) {
  TempDir work;
  writeSettings(work.path(), {"xsize 20", "ysize 5"});
  std::filesystem::create_directory(work.file("soup"));
  spit(work.file("soup/01_01.red"), imp("01_01.red"));
  spit(work.file("soup/01_02.red"), imp("01_02.red"));
  TmuxSession session(inTerminal(work.path(), ""));
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.waitForText("(L) list  (R) run  (1-9) battle"))
      << session.lastScreen();
  session.sendKey("6");
  ASSERT_TRUE(session.waitForText("Press any key")) << session.lastScreen();
  session.sendKey("x");
  ASSERT_TRUE(session.waitForText("(press any key)")) << session.lastScreen();
  const std::string screen = session.lastScreen();
  for (const char* line : {"\n01_01.red by anonymous scores ",
                           "\n01_02.red by anonymous scores ", "\nResults: "}) {
    EXPECT_NE(screen.find(line), std::string::npos) << line << "\n" << screen;
  }
  session.sendKey("y");
  ASSERT_TRUE(session.waitForText("(L) list  (R) run  (1-9) battle"))
      << session.lastScreen();
  EXPECT_EQ(session.lastScreen().find("scores"), std::string::npos)
      << session.lastScreen();
  session.sendKey("q");
  EXPECT_TRUE(session.waitForText("EXITED 0")) << session.lastScreen();
}

}  // namespace
}  // namespace quillora
