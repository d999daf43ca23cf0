// The real program in a real terminal (tmux, 80 x 25): an evolution run
// started with E draws the soup as it breeds, Esc brings the menu back with
// the soup redrawn from the files, and Q leaves the soup on the screen and
// the terminal as it was.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "display/soup_display.h"
#include "platform/deadline.h"
#include "platform/system_clock.h"
#include "soup/warrior_header_reader.h"
#include "testing/program_output.h"
#include "testing/temp_dir.h"
#include "testing/tmux_session.h"

namespace quillora {
namespace {

constexpr int kXsize = 20;
constexpr int kYsize = 5;

std::vector<std::string> rowsOf(const std::string& screen) {
  std::vector<std::string> rows;
  std::istringstream in(screen);
  for (std::string row; std::getline(in, row);) rows.push_back(row);
  return rows;
}

// The character that the screen shows for cell (x, y), blank when off it;
// scrolled counts the rows the screen has scrolled up since it was drawn.
char shownCell(const std::vector<std::string>& rows, int x, int y,
               int scrolled = 0) {
  const int row = y - scrolled;  // screen row y + 1, counted from 0
  const std::size_t column = static_cast<std::size_t>(x);
  if (row < 0 || static_cast<std::size_t>(row) >= rows.size() ||
      column >= rows[static_cast<std::size_t>(row)].size()) {
    return ' ';
  }
  return rows[static_cast<std::size_t>(row)][column];
}

// Cells whose character on the screen differs from what their files hold.
int cellsUnlikeTheirFiles(const std::string& soupdir,
                          const std::vector<std::string>& rows,
                          int scrolled = 0) {
  int differing = 0;
  for (int y = 1; y <= kYsize; ++y) {
    for (int x = 1; x <= kXsize; ++x) {
      const std::string path = soupdir + "/" + (y < 10 ? "0" : "") +
                               std::to_string(y) + "_" + (x < 10 ? "0" : "") +
                               std::to_string(x) + ".red";
      const int length = readWarriorHeaderFile(path).length;
      const char expected = length > 0 ? cellGlyph(length) : ' ';
      if (shownCell(rows, x, y, scrolled) != expected) ++differing;
    }
  }
  return differing;
}

int countGlyphs(const std::vector<std::string>& rows) {
  int glyphs = 0;
  for (int y = 1; y <= kYsize; ++y) {
    for (int x = 1; x <= kXsize; ++x) glyphs += shownCell(rows, x, y) != ' ';
  }
  return glyphs;
}

// The quillora process that the pane's shell runs.
pid_t programPid(TmuxSession& session) {
  const std::string shell = session.paneFormat("#{pane_pid}");
  const std::string children =
      slurp("/proc/" + shell + "/task/" + shell + "/children");
  return children.empty() ? -1 : std::stoi(children);
}

TEST(TerminalRunTest, EvolveDrawsTheRunEscRedrawsFromTheFilesQuitKeepsTheSoup) {
  TempDir work;
  writeSettings(work.path(),
                {"xsize " + std::to_string(kXsize),
                 "ysize " + std::to_string(kYsize), "colormethod 0"});
  const std::string soupdir = work.file("soup");
  TmuxSession session(quilloraInTerminal(work.path()));
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.waitForText(" (E) evolve  (Q) quit"))
      << session.lastScreen();
  const std::vector<std::string> menu = rowsOf(session.lastScreen());
  ASSERT_GE(menu.size(), 8u);
  EXPECT_EQ(menu[0], "." + std::string(kXsize, '-') + ".");
  EXPECT_EQ(menu[6], "`" + std::string(kXsize, '-') + "'");
  EXPECT_EQ(menu[7], " (E) evolve  (Q) quit");

  session.sendKey("e");
  ASSERT_TRUE(session.waitForScreen([](const std::string& screen) {
    const std::vector<std::string> rows = rowsOf(screen);
    return rows.size() > 7 && rows[7].find(" vs ") != std::string::npos &&
           countGlyphs(rows) >= 10;
  })) << session.lastScreen();

  // Stopped between two moments of the run, the screen shows what the files
  // hold, but for the cells of the fight in progress.
  const pid_t pid = programPid(session);
  ASSERT_GT(pid, 0);
  for (int sample = 0; sample < 3; ++sample) {
    ::kill(pid, SIGSTOP);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const std::vector<std::string> rows = rowsOf(session.screen());
    EXPECT_LE(cellsUnlikeTheirFiles(soupdir, rows), 2)
        << "sample " << sample << "\n"
        << session.screen();
    ::kill(pid, SIGCONT);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }

  session.sendKey("Escape");
  ASSERT_TRUE(session.waitForText("(L) list  (R) run  (1-9) battle"))
      << session.lastScreen();
  EXPECT_FALSE(std::filesystem::exists(work.file("DeleteMe")));
  EXPECT_FALSE(std::filesystem::exists(work.file("qltemp.sco")));
  const std::vector<std::string> redrawn = rowsOf(session.lastScreen());
  EXPECT_EQ(cellsUnlikeTheirFiles(soupdir, redrawn), 0) << session.lastScreen();
  EXPECT_EQ(redrawn[7],
            " (L) list  (R) run  (1-9) battle  (B) bench  (O) options  (E) "
            "evolve  (Q) quit");

  session.sendKey("q");
  ASSERT_TRUE(session.waitForText("EXITED 0 terminal same"))
      << session.lastScreen();
  // The program leaves the cursor where the status row starts, so the
  // shell's own output comes there and the soup stays as drawn.
  const std::vector<std::string> after = rowsOf(session.lastScreen());
  const auto bottom = std::find(after.begin(), after.end(),
                                "`" + std::string(kXsize, '-') + "'");
  ASSERT_NE(bottom, after.end()) << session.lastScreen();
  EXPECT_EQ(bottom - after.begin(), kYsize + 1) << session.lastScreen();
  EXPECT_EQ(cellsUnlikeTheirFiles(soupdir, after), 0) << session.lastScreen();
  EXPECT_EQ((bottom + 1)->rfind("EXITED 0 terminal same", 0), 0u)
      << session.lastScreen();
}

TEST(TerminalRunTest, CtrlCHaltsTheRunAndASecondOneInTheMenuEndsTheProgram) {
  TempDir work;
  writeSettings(work.path(), {"xsize " + std::to_string(kXsize),
                              "ysize " + std::to_string(kYsize)});
  TmuxSession session(quilloraInTerminal(work.path()));
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.waitForText(" (E) evolve  (Q) quit"))
      << session.lastScreen();
  session.sendKey("e");
  ASSERT_TRUE(session.waitForText(" vs ")) << session.lastScreen();
  ASSERT_TRUE(std::filesystem::exists(work.file("DeleteMe")));

  session.sendKey("C-c");
  ASSERT_TRUE(session.waitForText("(L) list  (R) run  (1-9) battle"))
      << session.lastScreen();
  EXPECT_FALSE(std::filesystem::exists(work.file("DeleteMe")));
  EXPECT_FALSE(std::filesystem::exists(work.file("qltemp.sco")));
  EXPECT_EQ(
      cellsUnlikeTheirFiles(work.file("soup"), rowsOf(session.lastScreen())), 0)
      << session.lastScreen();

  session.sendKey("C-c");
  ASSERT_TRUE(session.waitForText("EXITED 130 terminal same"))
      << session.lastScreen();
}

}  // namespace
}  // namespace quillora

namespace quillora {
namespace {

// The map rows of a screen.
std::vector<std::string> mapRows(const std::string& screen) {
  std::vector<std::string> rows = rowsOf(screen);
  rows.resize(std::min<std::size_t>(rows.size(), kYsize + 1));
  return rows;
}

// After a halt: the menu is back, the soup drawn as its files hold it, no
// stop file or score file left and no simulator running.
void expectHaltedToTheMenu(TmuxSession& session, const TempDir& work) {
  ASSERT_TRUE(session.waitForText("(L) list  (R) run  (1-9) battle"))
      << session.lastScreen();
  EXPECT_EQ(
      cellsUnlikeTheirFiles(work.file("soup"), rowsOf(session.lastScreen())), 0)
      << session.lastScreen();
  for (const auto& entry : std::filesystem::directory_iterator(work.path())) {
    const std::string name = entry.path().filename().string();
    // The hall of fame stays where the machine has the benchmark set.
    EXPECT_TRUE(name == "soup" || name == "quillora.ini" || name == "hall")
        << name;
  }
  const pid_t pid = programPid(session);
  ASSERT_GT(pid, 0);
  EXPECT_EQ(slurp("/proc/" + std::to_string(pid) + "/task/" +
                  std::to_string(pid) + "/children"),
            "");
}

TEST(TerminalRunTest, WithEightBattlesInFlightTheMapChangesAndEscAndCtrlCHalt) {
  TempDir work;
  writeSettings(work.path(), {"xsize " + std::to_string(kXsize),
                              "ysize " + std::to_string(kYsize)});
  TmuxSession session(quilloraInTerminal(work.path(), "-j 8"));
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.waitForText(" (E) evolve  (Q) quit"))
      << session.lastScreen();

  for (const char* stop : {"Escape", "C-c"}) {
    SCOPED_TRACE(stop);
    session.sendKey("e");
    ASSERT_TRUE(session.waitForScreen([](const std::string& screen) {
      const std::vector<std::string> rows = rowsOf(screen);
      return rows.size() > 7 && rows[7].find(" vs ") != std::string::npos &&
             countGlyphs(rows) >= kXsize * kYsize / 2;
    })) << session.lastScreen();
    // The map goes on changing while the run breeds.
    const std::vector<std::string> before = mapRows(session.lastScreen());
    ASSERT_TRUE(session.waitForScreen([&](const std::string& screen) {
      return mapRows(screen) != before;
    })) << session.lastScreen();
    session.sendKey(stop);
    expectHaltedToTheMenu(session, work);
  }
  session.sendKey("q");
  ASSERT_TRUE(session.waitForText("EXITED 0 terminal same"))
      << session.lastScreen();
}

}  // namespace
}  // namespace quillora

namespace quillora {
namespace {

// A run without the soup shown, on a terminal: keys typed while it runs are
// not echoed into its report lines, Esc ends it, and the terminal gets its
// echo back.
TEST(TerminalHeadlessRunTest, EscIsNotEchoedAndEndsTheRun) {
  TempDir work;
  writeSettings(work.path(), {"xsize 4", "ysize 3", "displaysoup no"});
  TmuxSession session(quilloraInTerminal(work.path()));
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.waitForScreen([](const std::string& screen) {
    return std::count(screen.begin(), screen.end(), '>') >= 3;
  })) << session.lastScreen();
  // Keys between two reads of the run: only the last one ends it.
  session.sendKey("x");
  session.sendKey("Escape");
  ASSERT_TRUE(session.waitForText("EXITED 0 terminal same"))
      << session.lastScreen();
  const std::string screen = session.screenWithHistory();
  EXPECT_EQ(screen.find("^["), std::string::npos) << screen;
  EXPECT_EQ(screen.find("x"), std::string::npos) << screen;
  EXPECT_FALSE(std::filesystem::exists(work.file("DeleteMe")));
}

}  // namespace
}  // namespace quillora

namespace quillora {
namespace {

// The soup's cell files: name -> text.
std::map<std::string, std::string> soupFiles(const std::string& soupdir) {
  std::map<std::string, std::string> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(soupdir, ec)) {
    files[entry.path().filename().string()] = slurp(entry.path().string());
  }
  return files;
}

// Polls the soup's files until one differs from before; false after 30 s.
bool soupChangesFrom(const std::string& soupdir,
                     const std::map<std::string, std::string>& before) {
  SystemClock clock;
  const Deadline end(clock, std::chrono::seconds(30));
  while (!end.passed()) {
    if (soupFiles(soupdir) != before) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// The status line: the screen's line with a fight's report.
std::string statusLine(const std::string& screen) {
  for (const std::string& row : rowsOf(screen)) {
    if (row.find(" vs ") != std::string::npos) return row;
  }
  return "";
}

// A terminal made too small for the soup during a run: the map pauses with
// a note, the run goes on behind it, and the map comes back whole when the
// terminal is large enough again.
TEST(TerminalRunTest, AShrunkTerminalPausesTheMapAndTheRunGoesOn) {
  TempDir work;
  writeSettings(work.path(), {"xsize " + std::to_string(kXsize),
                              "ysize " + std::to_string(kYsize)});
  TmuxSession session(quilloraInTerminal(work.path()));
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.waitForText(" (E) evolve  (Q) quit"))
      << session.lastScreen();
  session.sendKey("e");
  ASSERT_TRUE(session.waitForText(" vs ")) << session.lastScreen();

  session.resize(40, 6);
  ASSERT_TRUE(session.waitForText("Map paused: the terminal needs "))
      << session.lastScreen();
  EXPECT_TRUE(soupChangesFrom(work.file("soup"), soupFiles(work.file("soup"))))
      << "the run stopped behind the note";
  EXPECT_TRUE(std::filesystem::exists(work.file("DeleteMe")));

  session.resize(80, 25);
  ASSERT_TRUE(session.waitForScreen([](const std::string& screen) {
    return screen.find("Map paused") == std::string::npos &&
           screen.find(" vs ") != std::string::npos &&
           screen.find(".--------------------.") != std::string::npos;
  })) << session.lastScreen();
  session.sendKey("Escape");
  ASSERT_TRUE(session.waitForText("(L) list  (R) run  (1-9) battle"))
      << session.lastScreen();
  EXPECT_EQ(
      cellsUnlikeTheirFiles(work.file("soup"), rowsOf(session.lastScreen())), 0)
      << session.lastScreen();
  session.sendKey("q");
  ASSERT_TRUE(session.waitForText("EXITED 0 terminal same"))
      << session.lastScreen();
  EXPECT_FALSE(std::filesystem::exists(work.file("DeleteMe")));
}

// The map of the default soup at 80 x 24, a run, the terminal grown to
// 120 x 40 and shrunk back: what the larger terminal drew wider (the lines
// under the map) needs no more room than the soup, so the run goes on
// without a pause at the size it started at.
TEST(TerminalRunTest, AResizeThroughALargerTerminalNeverStopsTheRun) {
  TempDir work;
  TmuxSession session(quilloraInTerminal(work.path()), 80, 24);
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.waitForText(" (E) evolve  (Q) quit"))
      << session.lastScreen();
  session.sendKey("e");
  ASSERT_TRUE(session.waitForText(" vs ")) << session.lastScreen();
  session.resize(120, 40);
  const std::string wide = statusLine(session.screen());
  ASSERT_TRUE(session.waitForScreen([&wide](const std::string& screen) {
    return !statusLine(screen).empty() && statusLine(screen) != wide;
  })) << session.lastScreen();
  session.resize(80, 24);
  const std::string back = statusLine(session.screen());
  ASSERT_TRUE(session.waitForScreen([&back](const std::string& screen) {
    return screen.find("Map paused") == std::string::npos &&
           !statusLine(screen).empty() && statusLine(screen) != back;
  })) << session.lastScreen();
  session.sendKey("Escape");
  ASSERT_TRUE(session.waitForText("(L) list  (R) run  (1-9) battle"))
      << session.lastScreen();
  EXPECT_EQ(session.lastScreen().find("Map paused"), std::string::npos);
  session.sendKey("q");
  ASSERT_TRUE(session.waitForText("EXITED 0 terminal same"))
      << session.lastScreen();
}

}  // namespace
}  // namespace quillora
