/*
 * Drives mainMenu from entry to exit with a scripted user and records what it draws, which actions
 * it starts and which status it returns. The menu polls the console for keys and sleeps on the
 * clock when it finds none, so the fake clock is the place where the next key is typed and the
 * screen inspected. Fake actions log their calls and can change files, settings or the interrupt
 * count as a real run or tool might. The interrupt count outlives a single menu, so it has to be
 * cleared between runs. The wording of the line for a battle without a score is tested separately,
 * without a menu.
 */
#include "control/main_menu.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/errors.h"
#include "platform/interrupts.h"
#include "soup/cell_naming.h"
#include "soup/warrior_format.h"
#include "testing/fake_console.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

// Keys as the user types them while the menu waits: one key is handed to
// the console at each empty poll, so keys typed ahead (pushed on the console
// directly) can be told apart. Records where the visible cursor stood at
// every poll. Once the script is done it raises an interrupt, so that a test
// whose menu never quits still ends.
class TypingClock final : public Clock {
 public:
  explicit TypingClock(FakeConsole& console) : console_(console) {}

  double secondsSinceMidnight() override { return 1000.0; }
  std::int64_t nowMicros() override { return 0; }
  // Runs after a key read that found nothing. The cursor and onWait come before the new key, so
  // wait 0 shows the menu as first drawn and wait i + 1 shows the effect of key i.
  void sleepMilliseconds(int) override {
    cursors_.push_back({console_.cursorRow(), console_.cursorColumn(),
                        console_.cursorVisible()});
    if (onWait) onWait();
    if (!keys_.empty()) {
      console_.pushKey(keys_.front());
      keys_.pop_front();
    } else {
      exhausted_ = true;
      // With an interrupt pending waitForMenuKey returns "", which mainMenu turns into
      // kExitInterrupted.
      simulateInterrupt();
    }
  }

  void type(const std::string& key) { keys_.push_back(key); }
  // Called at every wait for a key, before the next key is typed.
  std::function<void()> onWait;
  void typeArrow(int scanCode) {
    // An arrow is two bytes, a zero and the scan code, the form dispatch tests for. The zero is
    // built by count because a "\0" literal would convert to an empty string.
    keys_.push_back(std::string(1, '\0') + static_cast<char>(scanCode));
  }

  struct Cursor {
    int row, column;
    bool visible;
    // Compares the visibility too, so a hidden cursor on the right cell still fails a test.
    bool operator==(const Cursor&) const = default;
  };
  const std::vector<Cursor>& cursors() const { return cursors_; }
  bool exhausted() const { return exhausted_; }

 private:
  FakeConsole& console_;
  std::deque<std::string> keys_;
  std::vector<Cursor> cursors_;
  bool exhausted_ = false;
};

class RecordingActions final : public MenuActions {
 public:
  RunOutcome evolve() override {
    // The comma operator finishes record, and with it onCall, before the result is built, so a
    // callback can still change what the action returns.
    return record("evolve"), RunOutcome{runEnd, failure};
  }
  void optionsMenu() override { record("options"); }
  bool listCell() override { return record("list"), toolUsedScreen; }
  bool runCell() override { return record("run"), toolUsedScreen; }
  bool benchmarkCell() override { return record("bench"), toolUsedScreen; }
  bool battleCell(char key) override {
    return record(std::string("battle ") + key), toolUsedScreen;
  }
  bool hallView() override { return record("hall"), toolUsedScreen; }
  // Not recorded in calls: the menu asks for the summary at each draw, which would bury the calls
  // that keys started.
  std::string hallSummary() override { return summary; }

  std::vector<std::string> calls;
  std::string summary;
  // True makes a tool's key lead to a redraw; false keeps the menu waiting on the same screen.
  bool toolUsedScreen = true;
  RunEnd runEnd = RunEnd::kHalted;
  std::optional<BattleFailure> failure;
  // Stands in for the side effects of an action; it runs after the call was logged.
  std::function<void()> onCall;

 private:
  void record(const std::string& call) {
    calls.push_back(call);
    if (onCall) onCall();
  }
};

class MainMenuTest : public ::testing::Test {
 protected:
  // A soup of 4 by 3 cells, unequal so that swapped axes would show. With its border the map takes
  // rows 1 to 5, which puts the menu line on row 6.
  void SetUp() override {
    Settings& s = ctx_.settings;
    s.soupdir = dir_.file("soup");
    s.xsize = 4;
    s.ysize = 3;
    s.displaysoup = 1;
    s.textcolor = 3;
    s.maxpmlen = s.maxlen;
    std::filesystem::create_directory(s.soupdir);
    // Comes after the settings, from which the derived values are computed.
    computeDerivedValues(ctx_);
  }
  // A pending interrupt left by one test would end the next test's menu at its first wait.
  void TearDown() override { clearInterrupts(); }

  // Writes a complete warrior file of one instruction for the cell (x, y), counted from 1. One
  // such file is enough for the menu to offer its tools and arrow keys.
  void putWarrior(int x, int y) {
    std::string text;
    WarriorHeader header;
    header.name = header.origin = cellFileName(ctx_, x, y);
    header.parents = "random";
    writeWarriorHeader(text, ctx_.settings, header);
    text += formatRedcodeLine({"mov", ".i  ", "$ ", "   0", "$ ", "   1"});
    text += "\r\n";
    writeWarriorTail(text, 0, header.name);
    spit(cellPath(ctx_, x, y), text);
  }

  int runMenu() { return mainMenu(ctx_, console_, clock_, actions_); }

  TempDir dir_;
  Context ctx_;
  FakeConsole console_{25, 80};
  // Bound to console_, so that typed keys arrive where the menu reads them.
  TypingClock clock_{console_};
  RecordingActions actions_;
};

TEST_F(MainMenuTest, DrawsTheSoupTheMenuLineAndTheCursor) {
  putWarrior(2, 2);
  clock_.type("q");
  std::string shown;  // while the menu waits for the key
  // The screen has to be captured during the wait, because quitting blanks the menu line.
  clock_.onWait = [&] { shown = console_.screenText(); };
  EXPECT_EQ(runMenu(), kExitSuccess);
  EXPECT_EQ(shown,
            ".----.\n"
            "|    |\n"
            "| 1  |\n"
            "|    |\n"
            "`----'\n"
            " (L) list  (R) run  (1-9) battle  (B) bench  (O) options  (E) "
            "evolve  (Q) quit\n");
  // Quitting blanks columns 1 to 79 in textcolor, here 3. Columns 2 and 78 are the two ends of the
  // menu line, whose 57 characters of tool items and 20 of fixed items fill its 77 exactly.
  EXPECT_EQ(console_.colourAt(6, 2), 3);
  EXPECT_EQ(console_.colourAt(6, 78), 3);
  ASSERT_FALSE(clock_.cursors().empty());
  // The cell (1, 1) lies at row 2, column 2, as the border takes the first row and column.
  EXPECT_EQ(clock_.cursors()[0], (TypingClock::Cursor{2, 2, true}));
  EXPECT_EQ(ctx_.viewcmd, "pmarsv -s 80 -p 80 -c 800 -l 5 -d 5 -v 564 ");
  EXPECT_EQ(console_.fullScreenBegins(), 1);
}

TEST_F(MainMenuTest, QuitLeavesTheScreenAndTheFilesAsTheyAre) {
  putWarrior(1, 1);
  const std::string before = slurp(cellPath(ctx_, 1, 1));
  clock_.type("Q");
  EXPECT_EQ(runMenu(), kExitSuccess);
  EXPECT_TRUE(actions_.calls.empty());
  // The one clear belongs to the drawing at entry; quitting overwrites two rows and leaves the map
  // standing.
  EXPECT_EQ(console_.clears(), 1);
  EXPECT_EQ(console_.rowText(2), "|1   |");
  EXPECT_EQ(console_.rowText(5), "`----'");
  // The menu line and the row under it are blank, so that the shell's prompt
  // comes on a clean line.
  EXPECT_EQ(console_.rowText(6), "");
  EXPECT_EQ(console_.rowText(7), "");
  // Row 6 is the status row, where quit puts the cursor after blanking.
  EXPECT_EQ(console_.cursorRow(), 6);
  EXPECT_EQ(console_.cursorColumn(), 1);
  EXPECT_EQ(console_.colour(), 3);
  EXPECT_EQ(slurp(cellPath(ctx_, 1, 1)), before);
}

TEST_F(MainMenuTest, EveryKeyOfTheTableStartsItsAction) {
  // How the screen is drawn after the key: not again, from the cached soup, or from the files
  // after a full entry has dropped the cache. The options menu redraws whatever toolUsedScreen
  // says, while a tool redraws only when it is true.
  enum Redraw { kNone, kFromCache, kFromFiles };
  const struct {
    std::string key;
    std::string call;
    bool toolUsedScreen;
    Redraw redraw;
  } cases[] = {
      {"E", "evolve", true, kFromFiles},
      {"e", "evolve", true, kFromFiles},
      {"L", "list", true, kFromCache},
      {"l", "list", true, kFromCache},
      {"L", "list", false, kNone},
      {"R", "run", true, kFromCache},
      {"r", "run", false, kNone},
      {"B", "bench", true, kFromCache},
      {"b", "bench", false, kNone},
      {"O", "options", true, kFromCache},
      {"o", "options", false, kFromCache},
      {"1", "battle 1", true, kFromCache},
      {"5", "battle 5", false, kNone},
      {"9", "battle 9", true, kFromCache},
      {"H", "hall", true, kFromCache},
      {"h", "hall", false, kNone},
      {"x", "", true, kNone},
      {"0", "", true, kNone},
      {std::string(1, kEsc), "", true, kNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("key [" + c.key + "]");
    // Stays in place when the action removes the other warrior, so the soup is not left empty.
    // Both are written anew for each case.
    putWarrior(1, 1);
    putWarrior(3, 2);
    FakeConsole console(25, 80);
    TypingClock clock(console);
    RecordingActions actions;
    actions.toolUsedScreen = c.toolUsedScreen;
    // What the action changes in the soup shows only after a draw from the
    // files.
    actions.onCall = [&] { std::filesystem::remove(cellPath(ctx_, 3, 2)); };
    clock.type(c.key);
    clock.type("q");
    EXPECT_EQ(mainMenu(ctx_, console, clock, actions), kExitSuccess);

    EXPECT_EQ(actions.calls, c.call.empty() ? std::vector<std::string>{}
                                            : std::vector<std::string>{c.call});
    // One clear for the first entry and a second if the key led to a redraw.
    EXPECT_EQ(console.clears(), c.redraw == kNone ? 1 : 2);
    // Row 3, column 4 is the cell (3, 2), whose file the action removed. A draw from the cache
    // still shows its 1, a draw from the files a blank; where no action ran, the file is still
    // there.
    EXPECT_EQ(console.charAt(3, 4), c.redraw == kFromFiles ? ' ' : '1');
    // The menu ended by the typed q and not by the interrupt at the end of the script.
    EXPECT_FALSE(clock.exhausted());
  }
}

TEST_F(MainMenuTest, TheHallsSummaryStandsUnderTheMenuWhereTheScreenHasRoom) {
  putWarrior(2, 2);
  actions_.summary =
      "Hall (H): 3 warriors, best 186.4, 120 fights, 4.5 fights/s";
  clock_.type("q");
  std::string menuRow;
  std::string summaryRow;
  int summaryColour = -1;
  clock_.onWait = [&] {
    menuRow = console_.rowText(6);
    summaryRow = console_.rowText(7);
    summaryColour = console_.colourAt(7, 2);
  };
  EXPECT_EQ(runMenu(), kExitSuccess);
  EXPECT_EQ(menuRow.substr(0, 9), " (L) list");
  // The summary starts in column 2, under the menu line's first character.
  EXPECT_EQ(summaryRow, " " + actions_.summary);
  EXPECT_EQ(summaryColour, 3);
  EXPECT_EQ(console_.rowText(7), "") << "blanked at the end";

  // No row under the menu line: no summary, and no error stop either.
  FakeConsole small(6, 80);
  TypingClock clock(small);
  clock.type("q");
  clock.onWait = [&] { menuRow = small.rowText(6); };
  // Quitting keeps to row 6 as well: a row count of 6 is not above the status row 6, so no second
  // row is blanked.
  EXPECT_EQ(mainMenu(ctx_, small, clock, actions_), kExitSuccess);
  EXPECT_EQ(menuRow.substr(0, 9), " (L) list");
}

// Without warriors dispatch returns after testing for E and Q, so tool keys and arrows alike do
// nothing.
TEST_F(MainMenuTest, AnEmptySoupOffersOnlyEvolveAndQuit) {
  for (const char* key : {"L", "R", "B", "O", "1", "9", "l", "o"}) {
    clock_.type(key);
  }
  for (const int scan : {kScanUp, kScanDown, kScanLeft, kScanRight}) {
    clock_.typeArrow(scan);
  }
  clock_.type("e");
  clock_.type("q");
  std::string menuRow;
  // Overwritten at each wait, so it ends as the line shown after the run, which left the soup
  // empty.
  clock_.onWait = [&] { menuRow = console_.rowText(6); };
  EXPECT_EQ(runMenu(), kExitSuccess);
  EXPECT_EQ(actions_.calls, std::vector<std::string>{"evolve"});
  EXPECT_EQ(menuRow, " (E) evolve  (Q) quit");
  EXPECT_EQ(ctx_.cursorX, 1);
  EXPECT_EQ(ctx_.cursorY, 1);
  // Every ignored key left the cursor on the cell (1, 1).
  for (std::size_t i = 0; i < 13; ++i) {
    // Thirteen waits: one before the first key and one after each of the 8 tool keys and 4 arrows.
    EXPECT_EQ(clock_.cursors()[i], (TypingClock::Cursor{2, 2, true})) << i;
  }
}

TEST_F(MainMenuTest, ArrowsMoveTheCursorAndWrapOnAllFourSides) {
  // Arrows work only in a soup that has warriors.
  putWarrior(4, 3);
  const struct {
    int scan;
    // The cell expected after the step, each step going on from the one before. Up from (1, 1)
    // takes y to 0, below 1, so it wraps to 3; left from there on row 1 takes x to 0 and wraps to
    // 4.
    int x, y;
  } steps[] = {
      {kScanUp, 1, 3},    {kScanDown, 1, 1},  {kScanLeft, 4, 1},
      {kScanRight, 1, 1}, {kScanRight, 2, 1}, {kScanDown, 2, 2},
      {kScanDown, 2, 3},  {kScanDown, 2, 1},  {kScanLeft, 1, 1},
      {71, 1, 1},  // an extended key that moves nothing
  };
  for (const auto& step : steps) clock_.typeArrow(step.scan);
  clock_.type("q");
  EXPECT_EQ(runMenu(), kExitSuccess);
  // One wait before each of the 10 arrows and one before q, 11 in all.
  ASSERT_EQ(clock_.cursors().size(), std::size(steps) + 1);
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    EXPECT_EQ(clock_.cursors()[i + 1],
              (TypingClock::Cursor{steps[i].y + 1, steps[i].x + 1, true}))
        << "step " << i;
  }
  EXPECT_EQ(console_.clears(), 1) << "moving the cursor redraws nothing";
}

TEST_F(MainMenuTest, TheCursorCellSurvivesARunAndTheToolsSeeIt) {
  putWarrior(1, 1);
  clock_.typeArrow(kScanRight);
  clock_.typeArrow(kScanDown);
  clock_.type("e");
  clock_.type("3");
  clock_.type("q");
  std::vector<std::pair<int, int>> seen;
  // The actions get no coordinates from the menu; they find the cell in the context, so that is
  // what is recorded.
  actions_.onCall = [&] { seen.push_back({ctx_.cursorX, ctx_.cursorY}); };
  EXPECT_EQ(runMenu(), kExitSuccess);
  EXPECT_EQ(actions_.calls, (std::vector<std::string>{"evolve", "battle 3"}));
  // Right and down lead from (1, 1) to (2, 2), and the full entry after the run leaves the cursor
  // there for the battle.
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{2, 2}, {2, 2}}));
}

TEST_F(MainMenuTest, KeysTypedAheadAreDiscardedAtEveryEntry) {
  putWarrior(1, 1);
  // If these were kept, l would list a cell and q would quit before the options opened.
  console_.pushKeys("lq");  // typed before the menu was drawn
  actions_.onCall = [&] { console_.pushKeys("eq"); };  // typed in the options
  clock_.type("o");
  clock_.type("q");
  EXPECT_EQ(runMenu(), kExitSuccess);
  EXPECT_EQ(actions_.calls, std::vector<std::string>{"options"});
  // Each of the two entries spends 200 reads on discarding keys. Each typed key then takes 2: the
  // empty read that leads to the wait, and the one that fetches it.
  EXPECT_EQ(console_.keyReads(), 200 + 2 + 200 + 2);
}

TEST_F(MainMenuTest, TheViewCommandIsRebuiltAtEveryEntry) {
  putWarrior(1, 1);
  // Changes a setting as the options menu could; the command built at the first entry is out of
  // date from then on.
  actions_.onCall = [&] { ctx_.settings.vparms = "-v 103"; };
  clock_.type("o");
  clock_.type("q");
  runMenu();
  EXPECT_EQ(ctx_.viewcmd, "pmarsv -s 80 -p 80 -c 800 -l 5 -d 5 -v 103 ");
}

TEST_F(MainMenuTest, AnInterruptWhileWaitingEndsTheProgram) {
  putWarrior(1, 1);
  EXPECT_EQ(runMenu(), kExitInterrupted);  // no key is ever typed
  EXPECT_TRUE(actions_.calls.empty());
  // An interrupt leaves by the same quit as Q, with the menu line blanked and the cursor at its
  // start.
  EXPECT_EQ(console_.cursorRow(), 6);
  EXPECT_EQ(console_.cursorColumn(), 1);
}

TEST_F(MainMenuTest, ARunHaltedByOneInterruptReturnsToTheMenu) {
  actions_.onCall = [] { simulateInterrupt(); };
  clock_.type("e");
  clock_.type("q");
  // Success shows that the run's interrupt was cleared on return; still pending, it would have
  // ended the next wait with kExitInterrupted.
  EXPECT_EQ(runMenu(), kExitSuccess);
  EXPECT_EQ(actions_.calls, std::vector<std::string>{"evolve"});
  EXPECT_EQ(console_.clears(), 2);
}

TEST_F(MainMenuTest, ASecondInterruptDuringARunEndsTheProgram) {
  actions_.onCall = [] {
    simulateInterrupt();
    simulateInterrupt();
  };
  clock_.type("e");
  clock_.type("q");
  EXPECT_EQ(runMenu(), kExitInterrupted);
  // No second drawing: the program ends straight after the run, and the typed q is not needed.
  EXPECT_EQ(console_.clears(), 1);
  EXPECT_EQ(console_.cursorRow(), 6);
  EXPECT_EQ(console_.cursorColumn(), 1);
}

TEST_F(MainMenuTest, ARequestToEndDuringARunEndsTheProgram) {
  actions_.onCall = [] {
    simulateInterrupt();
    simulateTerminationRequest();
  };
  clock_.type("e");
  clock_.type("q");
  EXPECT_EQ(runMenu(), kExitInterrupted);
  // TearDown clears the interrupts; the request to end is taken back here so that it does not
  // reach later tests.
  clearTerminationRequest();
  EXPECT_EQ(console_.clears(), 1);
}

// A failed clean-up is tested before interrupts and the display setting, so it ends the program
// even with the soup shown, where a run otherwise returns to the menu.
TEST_F(MainMenuTest, ARunThatCouldNotCleanUpQuitsAtOnce) {
  actions_.runEnd = RunEnd::kCleanUpFailed;
  clock_.type("e");
  clock_.type("q");
  EXPECT_EQ(runMenu(), kExitFailure);
  EXPECT_EQ(console_.clears(), 1);
  EXPECT_EQ(console_.cursorRow(), 6);
  EXPECT_EQ(console_.cursorColumn(), 1);
}

TEST_F(MainMenuTest, ASoupLargerThanTheConsoleIsTheGeneralErrorStop) {
  ctx_.settings.xsize = 100;
  // Repeated after the change of xsize and before putWarrior, which takes the cell's file name
  // from the context.
  computeDerivedValues(ctx_);
  putWarrior(90, 1);
  // mainMenu does not catch the error, so it reaches the caller.
  EXPECT_THROW(runMenu(), GeneralError);
}

TEST_F(MainMenuTest, WithoutTheSoupShownTheEntryRunsOnceAndEnds) {
  // A run that ctrl-c, SIGTERM or SIGHUP ended has main end the program by
  // that signal; Esc and the stop file end it with success.
  const struct {
    RunEnd end;
    bool interrupted;
    int status;
  } cases[] = {{RunEnd::kStopFileGone, false, kExitSuccess},
               {RunEnd::kHalted, false, kExitSuccess},
               {RunEnd::kHalted, true, kExitBySignal},
               {RunEnd::kStopFileGone, true, kExitBySignal},
               {RunEnd::kCleanUpFailed, false, kExitFailure}};
  ctx_.settings.displaysoup = 0;
  for (const auto& c : cases) {
    FakeConsole console;
    TypingClock clock(console);
    RecordingActions actions;
    actions.runEnd = c.end;
    int readsBeforeRun = -1;
    actions.onCall = [&] { readsBeforeRun = console.keyReads(); };
    // Raised before the menu starts, as nothing on the way to the end of the run clears it;
    // afterRun then finds a count above 0.
    if (c.interrupted) simulateInterrupt();
    EXPECT_EQ(mainMenu(ctx_, console, clock, actions), c.status);
    clearInterrupts();
    EXPECT_EQ(actions.calls, std::vector<std::string>{"evolve"});
    // Keys typed ahead are discarded here too, before the run starts.
    EXPECT_EQ(readsBeforeRun, 200);
    // Quitting without the soup shown ends the line and does no more, so nothing is cleared or
    // blanked.
    EXPECT_EQ(console.transcript(), "\n");
    EXPECT_EQ(console.clears(), 0);
    EXPECT_EQ(console.fullScreenBegins(), 0);
  }
}

TEST(NoScoreLineTest, TellsWhatTheSimulatorPrintedAndTheCommand) {
  const std::string command = "pmarsx -b 'soup/01_01.red' > 'qltemp.sco'";
  // Printed lines are trimmed, empty ones dropped and the rest joined by " / ". Bytes below 0x20
  // and 0x7f become question marks, so escape, "[2J", bell, "bad" and delete read "?[2J?bad?".
  // After a timeout the output is ignored, even if it holds a score.
  const struct {
    std::string output;
    bool timedOut;
    std::string told;
  } cases[] = {
      {"sh: 1: pmarsx: not found\n", false, "sh: 1: pmarsx: not found"},
      {"", false, "the simulator printed nothing"},
      {" \r\n\n", false, "the simulator printed nothing"},
      {"Error:\n        Unable to open file 'x'\r\n", false,
       "Error: / Unable to open file 'x'"},
      // Bytes that would drive the terminal are shown, not sent.
      {"\x1b[2J\x07"
       "bad\x7f\n",
       false, "?[2J?bad?"},
      {"a scores 1\n", true, "the simulator ran past its time limit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.output);
    BattleFailure failure;
    failure.commandLine = command;
    failure.output = c.output;
    failure.timedOut = c.timedOut;
    EXPECT_EQ(noScoreLine(failure),
              "No battle score: " + c.told + "; command: " + command);
  }
}

TEST_F(MainMenuTest, ABattleWithoutAScoreIsToldUnlessAnInterruptEndedIt) {
  BattleFailure failure;
  failure.commandLine = "pmarsx -b";
  failure.output = "sh: 1: pmarsx: not found\n";
  const std::string told =
      "No battle score: sh: 1: pmarsx: not found; command: pmarsx -b";
  // Without the soup shown: on the error output, and exit status 1; an
  // interrupt that cut the battle short ends the program by its signal.
  ctx_.settings.displaysoup = 0;
  for (const bool interrupted : {false, true}) {
    SCOPED_TRACE(interrupted ? "interrupted" : "no score");
    FakeConsole console;
    TypingClock clock(console);
    RecordingActions actions;
    actions.runEnd = RunEnd::kHalted;
    actions.failure = failure;
    // Raised during the run, as a ctrl-c that also ends the simulator would be; the failure is
    // then not told.
    if (interrupted) actions.onCall = [] { simulateInterrupt(); };
    EXPECT_EQ(mainMenu(ctx_, console, clock, actions),
              interrupted ? kExitBySignal : kExitFailure);
    clearInterrupts();
    // The line end printed by quit comes first, so the message starts on a line of its own.
    EXPECT_EQ(console.transcript(), interrupted ? "\n" : "\n" + told + "\n");
  }

  // With the soup shown: in place of the menu line until the next key.
  ctx_.settings.displaysoup = 1;
  putWarrior(2, 2);
  actions_.failure = failure;
  std::vector<std::string> menuLines;
  clock_.onWait = [&] { menuLines.push_back(console_.rowText(6)); };
  clock_.type("e");
  // Starts no action, but any key takes the note away and brings the menu line back.
  clock_.type("x");
  clock_.type("q");
  EXPECT_EQ(runMenu(), kExitSuccess);
  const std::string menu = std::string(" ") + kMenuToolItems + kMenuFixedItems;
  // The waits before e, after the run and after x. The note has 61 characters and fits the line's
  // 77 uncut.
  EXPECT_EQ(menuLines, (std::vector<std::string>{menu, " " + told, menu}));
}

// A long note and the hall's line take a wide terminal's width: cut at the
// last column but one there, at 78 on 80 columns as before.
TEST_F(MainMenuTest, NotesAndTheHallsLineUseTheTerminalsWidth) {
  putWarrior(2, 2);
  BattleFailure failure;
  failure.commandLine = "pmars -b -s 80 -p 80 -c 800 -r 250 -l 5 -d 5 " +
                        std::string(40, 'w') + ".red";
  failure.output = "sh: 1: pmars: not found\n";
  const std::string told = noScoreLine(failure);
  // Guards the test itself: the line has 140 characters, more than the 117 that the wider terminal
  // gives it, so it is cut at both widths.
  ASSERT_GT(told.size(), 100u);
  for (const int columns : {80, 120}) {
    SCOPED_TRACE(columns);
    FakeConsole console(25, columns);
    TypingClock clock(console);
    RecordingActions actions;
    actions.failure = failure;
    actions.summary = "Hall (H): " + std::string(150, 'h');
    std::vector<std::string> rows;
    clock.onWait = [&] {
      rows.push_back(console.rowText(6));
      rows.push_back(console.rowText(7));
    };
    clock.type("e");
    clock.type("q");
    EXPECT_EQ(mainMenu(ctx_, console, clock, actions), kExitSuccess);
    // Two rows are stored per wait, so indexes 2 and 3 belong to the wait after the run, the one
    // that shows the note.
    ASSERT_GE(rows.size(), 4u);
    // The menu line takes the larger of 77 and the columns less 3, and the hall's line one more.
    // Starting in column 2, they end in columns 78 and 79 of 80, or 118 and 119 of 120.
    const std::size_t menuWidth = columns == 80 ? 77 : 117;
    const std::size_t hallWidth = columns == 80 ? 78 : 118;
    EXPECT_EQ(rows[2], " " + told.substr(0, menuWidth));
    EXPECT_EQ(rows[3], " " + actions.summary.substr(0, hallWidth));
  }
}

}  // namespace
}  // namespace quillora
