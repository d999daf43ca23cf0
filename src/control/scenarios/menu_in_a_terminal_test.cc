// The real program's menu in a real terminal (tmux, 80 x 25) with the real
// pmars: the arrows move the cursor with wrap-around, L lists the cursor
// cell, B shows a report against the shipped benchmark set whose rows hold
// what pmars prints for the same battles run by hand, O shows the options
// and X returns, Q quits with the terminal as it was.
#include <gtest/gtest.h>
#include <stdio.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "base/number_text.h"
#include "platform/deadline.h"
#include "platform/shell.h"
#include "platform/system_clock.h"
#include "testing/program_output.h"
#include "testing/temp_dir.h"
#include "testing/tmux_session.h"

namespace quillora {
namespace {

// Runs the program in a tmux pane, sends it one key at a time and compares the screen after each
// with what is expected. Two nearly identical warriors are written into the soup first, so the
// cell listed and benchmarked is known beforehand. The steps form one chain: the arrow keys leave
// the cursor on 01_02.red, and the listing and the benchmark report both act on that cell. The
// report's rows are rebuilt from separate pmars runs with the same two warrior files and looked up
// in the captured screen text.
std::string impWarrior(const std::string& name) {
  return ";redcode\r\n;name " + name +
         "\r\n;author anonymous\r\n;strategy Evolved by Quillora 1.1a\r\n"
         ";origin " +
         name + "\r\n;parent random\r\n;generation 0\r\n;assert 1\r\n" +
         "mov.i  $    0 , $    1\r\nend 0\r\n;species " + name + "\r\n";
}

// Polls the pane's cursor until it stands at (column, row), counted from 0;
// returns false after a few seconds.
bool cursorReaches(TmuxSession& session, int column, int row) {
  const std::string wanted = std::to_string(column) + "," + std::to_string(row);
  SystemClock clock;
  const Deadline end(clock, std::chrono::seconds(5));
  // The program handles a key in its own process, some time after it was sent, so a single read
  // could still see the old position.
  while (!end.passed()) {
    if (session.paneFormat("#{cursor_x},#{cursor_y}") == wanted) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// What pmars prints for one battle, run by hand.
std::vector<std::string> pmarsLines(const std::string& commandLine) {
  std::vector<std::string> lines;
  FILE* out = ::popen(commandLine.c_str(), "r");
  // A shell that cannot be started gives an empty list, which the caller's check for at least
  // three lines turns into a failure.
  if (out == nullptr) return lines;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, out) != nullptr) {
    std::string line(buffer);
    // Strips the line end, CR included, so that the pieces cut from a line can be joined into a
    // report row.
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
      line.pop_back();
    }
    lines.push_back(line);
  }
  ::pclose(out);
  return lines;
}

std::string padded(std::string text, std::size_t width) {
  // resize works both ways: shorter text is filled with blanks and longer text is cut, so a column
  // keeps its width either way. With width 5, "150" becomes "150" and two blanks.
  text.resize(width, ' ');
  return text;
}

TEST(MenuTerminalTest, ArrowsListBenchmarkOptionsAndQuit) {
  TempDir work;
  const std::string benchdir = std::string(QUILLORA_SOURCE_DIR) + "/nanotest";
  writeSettings(work.path(), {"xsize 20", "ysize 5", "benchdir " + benchdir});
  std::filesystem::create_directory(work.file("soup"));
  // File names give the row first: 01_02.red is row 1, column 2, the cell the cursor reaches at
  // (2, 1).
  spit(work.file("soup/01_01.red"), impWarrior("01_01.red"));
  spit(work.file("soup/01_02.red"), impWarrior("01_02.red"));

  TmuxSession session(quilloraInTerminal(work.path()));
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.waitForText("(L) list  (R) run  (1-9) battle"))
      << session.lastScreen();

  // The cursor cell (x, y) stands at screen column x + 1, row y + 1.
  EXPECT_TRUE(cursorReaches(session, 1, 1));
  // The four moves cross each edge once and end where they began: column 1 to 20, row 1 to 5,
  // column 20 to 1, row 5 to 1.
  session.sendKey("Left");
  EXPECT_TRUE(cursorReaches(session, 20, 1)) << "left from column 1 wraps";
  session.sendKey("Up");
  EXPECT_TRUE(cursorReaches(session, 20, 5)) << "up from row 1 wraps";
  session.sendKey("Right");
  EXPECT_TRUE(cursorReaches(session, 1, 5));
  session.sendKey("Down");
  EXPECT_TRUE(cursorReaches(session, 1, 1));
  session.sendKey("Right");
  // Fatal, unlike the checks before it, because everything below needs the cursor on 01_02.red.
  ASSERT_TRUE(cursorReaches(session, 2, 1));

  session.sendKey("l");
  ASSERT_TRUE(session.waitForText(";name 01_02.red")) << session.lastScreen();
  EXPECT_NE(session.lastScreen().find("mov.i  $    0 , $    1"),
            std::string::npos);
  session.sendKey("Space");
  // Waiting for the menu line keeps the next key from being sent while the listing is still shown.
  ASSERT_TRUE(session.waitForText("(L) list  (R) run  (1-9) battle"))
      << session.lastScreen();

  session.sendKey("B");
  ASSERT_TRUE(session.waitForText("Adjusted Score:")) << session.lastScreen();
  // Kept as a copy, since every row below is compared with this one screen.
  const std::string report = session.lastScreen();
  EXPECT_NE(report.find("Performance of 01_02.red"), std::string::npos);
  int opponents = 0;
  for (const auto& entry : std::filesystem::directory_iterator(benchdir)) {
    if (entry.path().extension() != ".red") continue;
    ++opponents;
    // -f makes pmars choose its starting positions by a fixed series, so the same two warriors
    // score the same again, and -b leaves out the listings, so the results come first. The cd is
    // needed because the soup path is relative.
    const std::vector<std::string> lines =
        pmarsLines("cd " + quoteShellArgument(work.path()) +
                   " && pmars -b -f -s 80 -c 800 -p 80 -r 250 -l 5 -d 5 "
                   "soup/01_02.red " +
                   quoteShellArgument(entry.path().string()) + " 2>/dev/null");
    ASSERT_GE(lines.size(), 3u) << entry.path();
    const std::size_t by = lines[1].find(" by ");
    ASSERT_NE(by, std::string::npos) << lines[1];
    const float mine =
        readNumber(lines[0].substr(lines[0].find("scores ") + 7));
    const float theirs =
        readNumber(lines[1].substr(lines[1].find("scores ") + 7));
    // The name keeps the blank before "by" and fills 15 columns, the two scores take 5 each, and
    // substr(8) drops "Results:" but keeps the blank after it.
    const std::string row =
        padded(lines[1].substr(0, by + 1), 15) + padded(numberText(mine), 5) +
        padded(numberText(theirs), 5) + " " + padded(lines[2].substr(8), 13);
    EXPECT_NE(report.find(row), std::string::npos)
        << "row for " << entry.path() << ":\n"
        << row << "\n"
        << report;
  }
  // Without this, a folder holding no warriors would pass with no row compared.
  EXPECT_GE(opponents, 12);
  session.sendKey("Space");
  ASSERT_TRUE(session.waitForText("(L) list  (R) run  (1-9) battle"))
      << session.lastScreen();
  // Checked only once the menu is back, when the report's work files must be gone.
  EXPECT_FALSE(std::filesystem::exists(work.file("qltemp.rep")));
  EXPECT_FALSE(std::filesystem::exists(work.file("qltemp.out")));
  EXPECT_FALSE(std::filesystem::exists(work.file("qltemp.dir")));

  session.sendKey("o");
  ASSERT_TRUE(session.waitForText("     (X) Exit")) << session.lastScreen();
  EXPECT_NE(session.lastScreen().find("     (A) Color method   by species"),
            std::string::npos);
  session.sendKey("x");
  ASSERT_TRUE(session.waitForText("(L) list  (R) run  (1-9) battle"))
      << session.lastScreen();

  session.sendKey("q");
  ASSERT_TRUE(session.waitForText("EXITED 0 terminal same"))
      << session.lastScreen();
  EXPECT_NE(session.lastScreen().find("|11"), std::string::npos)
      << "the soup stays on the screen\n"
      << session.lastScreen();
}

}  // namespace
}  // namespace quillora
