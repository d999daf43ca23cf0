// The terminal consoles in a real terminal: a driver (the disabled test at
// the end, run by the tests in a tmux pane) uses TerminalConsole as main
// does, and the tests type at it and read the pane back.
#include <curses.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/errors.h"
#include "platform/interrupts.h"
#include "platform/shell.h"
#include "platform/system_shell.h"
#include "platform/terminal_console.h"
#include "testing/temp_dir.h"
#include "testing/tmux_session.h"

namespace quillora {
namespace {

// ---- The driver, run inside the pane. ----

constexpr char kFrameTop[] =
    ".-----------------------------------------------------------------------"
    "------.";
constexpr char kColourRow[] = "|0123456789ABCDEF";
constexpr char kMenuLine[] = "(E) evolve  (Q) quit";

// Acts as the program inside the pane: draws a known screen, then obeys single letters typed by a
// test. What happens goes to the file log in dir_ and mostly to the terminal too, so a test can
// wait for the screen and look up details in the log.
class Driver {
 public:
  Driver(std::string dir, bool fullScreen, int crashSignal)
      : dir_(std::move(dir)),
        fullScreen_(fullScreen),
        crashSignal_(crashSignal) {}

  // Runs as main does: returns the exit status.
  int run() {
    // Installed before the pid is logged, so that a signal sent to that pid finds the handlers in
    // place.
    installInterruptHandlers();
    TerminalConsole console;
    try {
      log("PID " + std::to_string(::getpid()));
      if (!fullScreen_) console.clear();
      console.print("plain line one", true);
      if (fullScreen_) {
        console.beginFullScreen();
        drawTestScreen(console);
        log("ESCDELAY " + std::to_string(get_escdelay()));
        tryPositions(console);
      } else {
        console.print("LINES READY", true);
      }
      loop(console);
    } catch (const GeneralError&) {
      console.endFullScreen();
      console.print(GeneralError::kMessage, true);
      return 1;
    }
    return 0;
  }

 private:
  // Rows 1 to 23 hold a frame 79 columns wide, one short of the pane's 80, so its lines never
  // reach the edge; the menu goes in row 24.
  static void drawTestScreen(Console& console) {
    console.setColour(kGreen);
    console.clear();
    console.print(kFrameTop, true);
    for (int y = 0; y < 21; ++y) {
      console.print("|" + std::string(77, ' ') + "|", true);
    }
    console.print("`" + std::string(77, '-') + "'", true);
    for (int c = 0; c < 16; ++c) {
      console.moveTo(2, 2 + c);
      console.setColour(c);
      console.print(std::string(1, "0123456789ABCDEF"[c]));
    }
    console.moveTo(10, 40);
    console.setColour(kYellow);
    console.print("@");
    console.setColour(kGreen);
    console.moveTo(24, 2);
    console.print(kMenuLine);
    // With the cursor hidden here, expectRestored() can tell whether leaving the program shows it
    // again.
    console.showCursor(false);
  }

  // Tries the bottom right corner of a pane of 25 rows and 80 columns, then one step beyond each
  // edge. The results go to the log only, so the test screen stays as drawn.
  void tryPositions(Console& console) const {
    const int positions[][2] = {{25, 80}, {26, 1}, {1, 81}, {0, 1}, {1, 0}};
    for (const auto& position : positions) {
      std::string result = "fits";
      try {
        console.moveTo(position[0], position[1]);
      } catch (const GeneralError&) {
        result = "throws";
      }
      log("MOVE " + std::to_string(position[0]) + " " +
          std::to_string(position[1]) + " " + result);
    }
  }

  // A row filled to the edge, a line end, and enough lines to scroll.
  static void printLines(Console& console) {
    console.clear();
    console.print(std::string(80, 'W'), true);
    console.print("after wrap", true);
    for (int i = 1; i <= 26; ++i)
      console.print("line " + std::to_string(i), true);
  }

  void readLine(Console& console) {
    console.moveTo(15, 3);
    console.print("Enter: ");
    const std::string line = console.readLine();
    report(console, 16, "LINE <" + line + ">");
  }

  // Waits for keys in steps of 50 ms, so that an interrupt or a termination request is noticed
  // without a key. A termination request ends the loop as q does, and run() then returns 0.
  void loop(Console& console) {
    int keys = 0;
    int interrupts = 0;
    while (!terminationRequested()) {
      if (interruptCount() != interrupts) {
        interrupts = interruptCount();
        report(console, 13, "INT " + std::to_string(interrupts));
      }
      if (!console.waitForInput(50)) continue;
      const std::string key = console.readKey();
      if (key.empty()) continue;
      std::string codes;
      for (const char c : key) {
        if (!codes.empty()) codes += ' ';
        // The cast keeps bytes above 127 positive; Up, a zero character and scan code 72, becomes
        // "0 72".
        codes += std::to_string(static_cast<unsigned char>(c));
      }
      // Reported before it is obeyed, as q, x and k do not come back here. The number tells two
      // presses of the same key apart.
      report(console, 12, "KEY " + std::to_string(++keys) + " " + codes);
      if (key == "q") return;
      if (key == "x") throw GeneralError{};
      if (key == "k") crash();
      if (key == "r") handOver(console);
      if (key == "c") runChildUntilInterrupted(console);
      if (key == "w") printLines(console);
      if (key == "l") readLine(console);
    }
  }

  void crash() const {
    if (crashSignal_ == SIGABRT) std::abort();
    std::raise(crashSignal_);
  }

  void handOver(Console& console) {
    SystemShell shell;
    {
      // The terminal is handed over for this block only, so report() draws after the handover
      // object is gone.
      TerminalHandover handover(console);
      shell.run("stty -a > " + quoteShellArgument(dir_ + "/stty") +
                "; printf 'child output\\n'");
    }
    report(console, 14, "BACK");
  }

  void runChildUntilInterrupted(Console& console) {
    SystemShell shell;
    // The file started tells the test that the child runs; survived would appear only if the shell
    // went on after the sleep. There is no handover here, so the screen stays the console's.
    shell.run("echo started > " + quoteShellArgument(dir_ + "/started") +
              "; sleep 30; echo survived > " +
              quoteShellArgument(dir_ + "/survived"));
    report(console, 14, "CHILD DONE INT " + std::to_string(interruptCount()));
  }

  void report(Console& console, int row, const std::string& text) {
    log(text);
    if (fullScreen_) {
      console.setColour(kGreen);
      console.moveTo(row, 3);
      // The blanks wipe what a longer earlier text left in the row; they also mark the end of a
      // number, so that a wait for "INT 1 " does not match INT 10.
      console.print(text + std::string(20, ' '));
    } else {
      console.print(text, true);
    }
  }

  void log(const std::string& line) const {
    // Opened and closed for each line, so that a crash loses nothing already logged and a test can
    // read the line at once.
    FILE* const file = std::fopen((dir_ + "/log").c_str(), "a");
    if (file == nullptr) return;
    std::fputs((line + "\n").c_str(), file);
    std::fclose(file);
  }

  std::string dir_;
  bool fullScreen_;
  int crashSignal_;
};

// An ordinary test run skips this; start() runs it by name, in a process of its own, with its
// settings in the environment.
TEST(TerminalDriver, DISABLED_Run) {
  const char* const mode = std::getenv("QUILLORA_DRIVER");
  const char* const dir = std::getenv("QUILLORA_DRIVER_DIR");
  const char* const signal = std::getenv("QUILLORA_DRIVER_SIGNAL");
  ASSERT_NE(mode, nullptr);
  ASSERT_NE(dir, nullptr);
  Driver driver(dir, std::string(mode) == "screen",
                signal == nullptr ? 0 : std::atoi(signal));
  // The console is local to run(), so its destructor has run before _Exit(), which calls no
  // destructors.
  const int status = driver.run();
  // Nothing of the test framework may follow on the terminal.
  std::_Exit(status);
}

// ---- The tests, outside the pane. ----

std::string selfPath() {
  char path[4096];
  const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
}

// Runs the driver in a tmux pane, types at it and reads back the pane and the driver's files.
// start() must come first, since it creates the directory and the session that the other helpers
// use; a second call replaces both and begins a new key count.
class TerminalConsoleInTmux : public ::testing::Test {
 protected:
  // Starts the driver in a pane. The pane's shell notes whether the
  // terminal modes after the driver equal those before it, and its exit
  // status, on one line: «TTY:SAME EXIT:0».
  void start(const std::string& mode, int crashSignal = 0) {
    // The driver appends to its log, so a directory shared by two runs would still show the first
    // one's pid at the top.
    dir_ = std::make_unique<TempDir>();
    keys_ = 0;
    // What follows the codes in a report: padding on the full screen, a newline in plain lines.
    // Waiting for it keeps "0 7" from matching "0 72".
    reportEnd_ = mode == "screen" ? " " : "\n";
    // The shell saves $? before its if changes it, and the final sleep keeps the pane open for
    // reading. In a build with AddressSanitizer, ASAN_OPTIONS leaves the crash signals to the
    // driver's own handlers.
    const std::string command =
        "before=$(stty -g); env QUILLORA_DRIVER=" + mode +
        " QUILLORA_DRIVER_DIR=" + quoteShellArgument(dir_->path()) +
        " QUILLORA_DRIVER_SIGNAL=" + std::to_string(crashSignal) +
        " ASAN_OPTIONS=handle_segv=0:handle_sigbus=0:handle_sigfpe=0:"
        "handle_sigill=0:handle_abort=0:detect_leaks=0 " +
        quoteShellArgument(selfPath()) +
        " --gtest_brief=1 --gtest_also_run_disabled_tests"
        " --gtest_filter=TerminalDriver.DISABLED_Run; rc=$?;"
        " if [ \"$before\" = \"$(stty -g)\" ]; then t=SAME; else t=DIFF; fi;"
        " echo \"TTY:$t EXIT:$rc\"; exec sleep 600";
    session_ = std::make_unique<TmuxSession>(command);
    ASSERT_TRUE(session_->started());
    const std::string ready = mode == "screen" ? kMenuLine : "LINES READY";
    ASSERT_TRUE(session_->waitForText(ready)) << session_->lastScreen();
  }

  // Sends one key and waits until the driver reports it as key number
  // keys_ + 1 with the given codes.
  void expectKey(const std::string& keyName, const std::string& codes,
                 bool hex = false) {
    if (hex) {
      session_->sendHex(keyName);
    } else {
      session_->sendKey(keyName);
    }
    // The count must keep step with the driver's. Keys that readLine() consumes, ctrl-c and keys
    // without a key text do not count; another key sent without this method would put the next
    // number out by one.
    const std::string report = "KEY " + std::to_string(++keys_) + " " + codes;
    EXPECT_TRUE(session_->waitForText(report + reportEnd_))
        << "after " << keyName << ", waiting for «" << report << "»:\n"
        << session_->lastScreen();
  }

  // Returns 0 when there is no log or it does not begin with the pid; the 4 skips "PID ".
  int driverPid() {
    if (!waitForFile(dir_->file("log"))) return 0;
    const std::string log = slurp(dir_->file("log"));
    return log.rfind("PID ", 0) == 0 ? std::atoi(log.c_str() + 4) : 0;
  }

  // Waits for the pane's line after the driver; returns the visible screen.
  std::string waitForEnd() {
    EXPECT_TRUE(session_->waitForText("EXIT:")) << session_->lastScreen();
    return session_->lastScreen();
  }

  // The checks of every way out: the modes are the shell's again, the
  // cursor is visible, the keypad and the screen are normal, and the last
  // screen is still on the terminal.
  // Lines that the pane's shell prints after a crash may have scrolled the
  // top of the screen into the pane's history.
  void expectRestored(int exitStatus) {
    const std::string screen = session_->screenWithHistory();
    EXPECT_NE(screen.find("TTY:SAME EXIT:" + std::to_string(exitStatus)),
              std::string::npos)
        << screen;
    EXPECT_EQ(session_->paneFormat("#{cursor_flag}"), "1");
    EXPECT_EQ(session_->paneFormat("#{keypad_cursor_flag}"), "0");
    EXPECT_EQ(session_->paneFormat("#{alternate_on}"), "0");
    const std::size_t frame = screen.find(kFrameTop);
    const std::size_t menu = screen.find(kMenuLine);
    EXPECT_NE(frame, std::string::npos) << screen;
    // npos is the largest value, so a missing colour row passes this check but fails the next, and
    // a missing menu line fails the last.
    EXPECT_LT(frame, screen.find(kColourRow)) << screen;
    EXPECT_LT(screen.find(kColourRow), menu) << screen;
    EXPECT_LT(menu, screen.find("TTY:")) << screen;
  }

  std::unique_ptr<TempDir> dir_;
  std::unique_ptr<TmuxSession> session_;
  int keys_ = 0;
  std::string reportEnd_;
};

TEST_F(TerminalConsoleInTmux, KeysArriveAsTheirKeyTextsAndCtrlCIsCounted) {
  start("screen");
  struct Case {
    const char* keys;
    bool hex;
    const char* codes;
  };
  const Case cases[] = {
      {"Up", false, "0 72"},      {"Down", false, "0 80"},
      {"Left", false, "0 75"},    {"Right", false, "0 77"},
      {"1b 5b 41", true, "0 72"}, {"1b 4f 41", true, "0 72"},
      {"1b 5b 42", true, "0 80"}, {"1b 4f 42", true, "0 80"},
      {"1b 5b 44", true, "0 75"}, {"1b 4f 44", true, "0 75"},
      {"1b 5b 43", true, "0 77"}, {"1b 4f 43", true, "0 77"},
      {"Escape", false, "27"},    {"a", false, "97"},
      {"Z", false, "90"},         {"Enter", false, "13"},
      {"BSpace", false, "8"},     {"Home", false, "0 71"},
      {"End", false, "0 79"},     {"F1", false, "0 59"},
      {"Escape", false, "27"},    {"5", false, "53"},
  };
  // Each report is awaited before the next key goes out, so Esc arrives alone and is not read as
  // the start of a sequence.
  for (const Case& c : cases) expectKey(c.keys, c.codes, c.hex);
  const std::string log = slurp(dir_->file("log"));
  const std::size_t delay = log.find("ESCDELAY ");
  ASSERT_NE(delay, std::string::npos);
  EXPECT_LE(std::atoi(log.c_str() + delay + 9), 50);

  session_->sendKey("C-c");
  EXPECT_TRUE(session_->waitForText("INT 1 ")) << session_->lastScreen();
  expectKey("b", "98");
  session_->sendKey("C-c");
  EXPECT_TRUE(session_->waitForText("INT 2 ")) << session_->lastScreen();
  expectKey("q", "113");
  waitForEnd();
  expectRestored(0);
}

// Turns a cell's terminal colour back into the number given to setColour(). Terminals count red as
// 1 and blue as 4, the classic palette the other way round, so 1 in bold gives 4 + 8 = 12, as does
// the bright colour 9. A foreground outside 0 to 15 gives -1.
int classicColour(const ScreenCell& cell) {
  static constexpr int kFromAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  int foreground = cell.foreground;
  bool bright = cell.bold;
  if (foreground >= 8 && foreground < 16) {
    foreground -= 8;
    bright = true;
  }
  if (foreground < 0 || foreground > 7) return -1;
  return kFromAnsi[foreground] + (bright ? 8 : 0);
}

TEST_F(TerminalConsoleInTmux, ColoursAndPositionsReachTheScreen) {
  start("screen");
  const auto rows = parseEscapedScreen(session_->screenWithEscapes());
  ASSERT_GE(rows.size(), 24u);
  auto cell = [&rows](int row, int column) {
    const auto& cells = rows[static_cast<std::size_t>(row - 1)];
    return static_cast<std::size_t>(column) <= cells.size()
               ? cells[static_cast<std::size_t>(column - 1)]
               : ScreenCell{};
  };
  for (int c = 0; c < 16; ++c) {
    SCOPED_TRACE("colour " + std::to_string(c));
    EXPECT_EQ(cell(2, 2 + c).character, "0123456789ABCDEF"[c]);
    EXPECT_EQ(classicColour(cell(2, 2 + c)), c);
  }
  EXPECT_EQ(cell(10, 40).character, '@');
  EXPECT_EQ(classicColour(cell(10, 40)), kYellow);
  struct Corner {
    int row;
    int column;
    char character;
  };
  for (const Corner& corner :
       {Corner{1, 1, '.'}, Corner{1, 79, '.'}, Corner{23, 1, '`'},
        Corner{23, 79, '\''}, Corner{24, 2, '('}}) {
    SCOPED_TRACE("row " + std::to_string(corner.row) + " column " +
                 std::to_string(corner.column));
    EXPECT_EQ(cell(corner.row, corner.column).character, corner.character);
    EXPECT_EQ(classicColour(cell(corner.row, corner.column)), kGreen);
  }
  EXPECT_EQ(cell(1, 80).character, ' ');
  const std::string log = slurp(dir_->file("log"));
  for (const char* line :
       {"MOVE 25 80 fits\n", "MOVE 26 1 throws\n", "MOVE 1 81 throws\n",
        "MOVE 0 1 throws\n", "MOVE 1 0 throws\n"}) {
    EXPECT_NE(log.find(line), std::string::npos) << line << log;
  }
  expectKey("q", "113");
  waitForEnd();
  expectRestored(0);
}

TEST_F(TerminalConsoleInTmux, LinesWrapAtTheEdgeAndScrollAtTheBottom) {
  start("screen");
  // Not expectKey(): printLines() clears the screen, and the key's report with it.
  session_->sendKey("w");
  // A blank row after the full one, or no scrolling, would put another
  // line at the top.
  ASSERT_TRUE(session_->waitForText("line 26")) << session_->lastScreen();
  std::vector<std::string> rows;
  std::stringstream screen(session_->lastScreen());
  for (std::string row; std::getline(screen, row);) rows.push_back(row);
  ASSERT_GE(rows.size(), 24u);
  EXPECT_EQ(rows[0], "line 3");
  EXPECT_EQ(rows[22], "line 25");
  EXPECT_EQ(rows[23], "line 26");
}

TEST_F(TerminalConsoleInTmux, LineInputEchoesAndTakesBackspace) {
  start("screen");
  expectKey("l", "108");
  // readLine() takes these keys, so they get no number; the Backspace removes c, which leaves "abd
  // e".
  for (const char* key : {"a", "b", "c", "BSpace", "d", " ", "e"}) {
    session_->sendKey(key);
  }
  ASSERT_TRUE(session_->waitForText("Enter: abd e")) << session_->lastScreen();
  session_->sendKey("Enter");
  ASSERT_TRUE(session_->waitForText("LINE <abd e>")) << session_->lastScreen();
  expectKey("q", "113");
  waitForEnd();
  expectRestored(0);
}

TEST_F(TerminalConsoleInTmux, AnErrorStopLeavesTheScreenAndAPlainMessage) {
  start("screen");
  expectKey("x", "120");
  const std::string screen = waitForEnd();
  expectRestored(1);
  const std::size_t message = screen.find("\nAn error occured.\n");
  EXPECT_NE(message, std::string::npos) << screen;
  EXPECT_LT(screen.find(kMenuLine), message);
  EXPECT_LT(message, screen.find("TTY:"));
}

TEST_F(TerminalConsoleInTmux, TerminationSignalsEndTheProgramCleanly) {
  for (const int signal : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    start("screen");
    const int pid = driverPid();
    // kill() with pid 0 would signal the test's own process group.
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(pid, signal), 0);
    waitForEnd();
    expectRestored(0);
  }
}

TEST_F(TerminalConsoleInTmux, CrashesRestoreTheTerminal) {
  for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
    SCOPED_TRACE(strsignal(signal));
    start("screen", signal);
    // Not expectKey(): the driver may die before the report of this key reaches the terminal.
    session_->sendKey("k");
    waitForEnd();
    // A shell gives 128 plus the number for a program killed by a signal, so the driver must
    // restore the terminal and still die of it: 139 for SIGSEGV, which is 11.
    expectRestored(128 + signal);
  }
}

TEST_F(TerminalConsoleInTmux, QuitFromTheKeyboardRestoresTheTerminal) {
  start("screen");
  // The terminal turns this key into SIGQUIT, which unlike SIGTERM must kill the driver: status
  // 131.
  session_->sendKey("C-\\");
  waitForEnd();
  expectRestored(128 + SIGQUIT);
}

TEST_F(TerminalConsoleInTmux, AnExternalProgramGetsTheTerminalAndGivesItBack) {
  start("screen");
  expectKey("r", "114");
  ASSERT_TRUE(session_->waitForText("BACK")) << session_->lastScreen();
  const std::string stty = slurp(dir_->file("stty"));
  // The blanks matter: with them "-icanon", "-echo" and "echoe" do not match.
  EXPECT_NE(stty.find(" icanon"), std::string::npos) << stty;
  EXPECT_NE(stty.find(" echo "), std::string::npos) << stty;
  const std::string screen = session_->screen();
  EXPECT_EQ(screen.find("child output"), std::string::npos) << screen;
  EXPECT_NE(screen.find(kColourRow), std::string::npos) << screen;
  EXPECT_NE(screen.find(kFrameTop), std::string::npos) << screen;
  expectKey("Up", "0 72");

  // A child that the program waits for without handing over the terminal
  // (a battle) ends with ctrl-c; the program counts it and goes on.
  expectKey("c", "99");
  ASSERT_TRUE(waitForFile(dir_->file("started")));
  session_->sendKey("C-c");
  ASSERT_TRUE(session_->waitForText("CHILD DONE INT 1"))
      << session_->lastScreen();
  EXPECT_EQ(slurp(dir_->file("survived")), "");
  expectKey("q", "113");
  waitForEnd();
  expectRestored(0);
}

TEST_F(TerminalConsoleInTmux, PlainLinesReadEscButNotArrowsInATerminal) {
  start("lines");
  expectKey("Escape", "27");
  expectKey("a", "97");
  // In plain lines neither form of Up may give a key: b must arrive as key 3, straight after a.
  session_->sendKey("Up");
  session_->sendHex("1b 4f 41");
  expectKey("b", "98");
  expectKey("Enter", "13");
  session_->sendKey("C-c");
  EXPECT_TRUE(session_->waitForText("INT 1")) << session_->lastScreen();
  expectKey("q", "113");
  const std::string screen = waitForEnd();
  EXPECT_NE(screen.find("TTY:SAME EXIT:0"), std::string::npos) << screen;
  // Cleared with the terminal's clear string, the screen starts with the
  // driver's first line.
  EXPECT_EQ(screen.rfind("plain line one\nLINES READY\nKEY 1 27\n", 0), 0u)
      << screen;
  EXPECT_EQ(session_->paneFormat("#{keypad_cursor_flag}"), "0");
}

}  // namespace
}  // namespace quillora
