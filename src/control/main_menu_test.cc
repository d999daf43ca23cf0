#include "control/main_menu.h"

#include <gtest/gtest.h>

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
  void sleepMilliseconds(int) override {
    cursors_.push_back({console_.cursorRow(), console_.cursorColumn(),
                        console_.cursorVisible()});
    if (!keys_.empty()) {
      console_.pushKey(keys_.front());
      keys_.pop_front();
    } else {
      exhausted_ = true;
      simulateInterrupt();
    }
  }

  void type(const std::string& key) { keys_.push_back(key); }
  void typeArrow(int scanCode) {
    keys_.push_back(std::string(1, '\0') + static_cast<char>(scanCode));
  }

  struct Cursor {
    int row, column;
    bool visible;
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
  RunEnd evolve() override { return record("evolve"), runEnd; }
  void optionsMenu() override { record("options"); }
  bool listCell() override { return record("list"), toolUsedScreen; }
  bool runCell() override { return record("run"), toolUsedScreen; }
  bool benchmarkCell() override { return record("bench"), toolUsedScreen; }
  bool battleCell(char key) override {
    return record(std::string("battle ") + key), toolUsedScreen;
  }
  bool hallView() override { return record("hall"), toolUsedScreen; }
  std::string hallSummary() override { return summary; }

  std::vector<std::string> calls;
  std::string summary;
  bool toolUsedScreen = true;
  RunEnd runEnd = RunEnd::kHalted;
  std::function<void()> onCall;

 private:
  void record(const std::string& call) {
    calls.push_back(call);
    if (onCall) onCall();
  }
};

class MainMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings& s = ctx_.settings;
    s.soupdir = dir_.file("soup");
    s.xsize = 4;
    s.ysize = 3;
    s.displaysoup = 1;
    s.textcolor = 3;
    s.maxpmlen = s.maxlen;
    std::filesystem::create_directory(s.soupdir);
    computeDerivedValues(ctx_);
  }
  void TearDown() override { clearInterrupts(); }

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
  TypingClock clock_{console_};
  RecordingActions actions_;
};

TEST_F(MainMenuTest, DrawsTheSoupTheMenuLineAndTheCursor) {
  putWarrior(2, 2);
  clock_.type("q");
  EXPECT_EQ(runMenu(), kExitSuccess);
  EXPECT_EQ(console_.screenText(),
            ".----.\n"
            "|    |\n"
            "| 1  |\n"
            "|    |\n"
            "`----'\n"
            " (L) list  (R) run  (1-9) battle  (B) bench  (O) options  (E) "
            "evolve  (Q) quit\n");
  EXPECT_EQ(console_.colourAt(6, 2), 3);
  EXPECT_EQ(console_.colourAt(6, 78), 3);
  ASSERT_FALSE(clock_.cursors().empty());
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
  EXPECT_EQ(console_.clears(), 1);
  EXPECT_EQ(console_.rowText(2), "|1   |");
  EXPECT_EQ(console_.cursorRow(), 6);
  EXPECT_EQ(console_.cursorColumn(), 1);
  EXPECT_EQ(console_.colour(), 3);
  EXPECT_EQ(slurp(cellPath(ctx_, 1, 1)), before);
}

TEST_F(MainMenuTest, EveryKeyOfTheTableStartsItsAction) {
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
    EXPECT_EQ(console.clears(), c.redraw == kNone ? 1 : 2);
    EXPECT_EQ(console.charAt(3, 4), c.redraw == kFromFiles ? ' ' : '1');
    EXPECT_FALSE(clock.exhausted());
  }
}

TEST_F(MainMenuTest, TheHallsSummaryStandsUnderTheMenuWhereTheScreenHasRoom) {
  putWarrior(2, 2);
  actions_.summary =
      "Hall (H): 3 warriors, best 186.4, 120 fights, 4.5 fights/s";
  clock_.type("q");
  EXPECT_EQ(runMenu(), kExitSuccess);
  EXPECT_EQ(console_.rowText(6).substr(0, 9), " (L) list");
  EXPECT_EQ(console_.rowText(7), " " + actions_.summary);
  EXPECT_EQ(console_.colourAt(7, 2), 3);

  // No row under the menu line: no summary, and no error stop either.
  FakeConsole small(6, 80);
  TypingClock clock(small);
  clock.type("q");
  EXPECT_EQ(mainMenu(ctx_, small, clock, actions_), kExitSuccess);
  EXPECT_EQ(small.rowText(6).substr(0, 9), " (L) list");
}

TEST_F(MainMenuTest, AnEmptySoupOffersOnlyEvolveAndQuit) {
  for (const char* key : {"L", "R", "B", "O", "1", "9", "l", "o"}) {
    clock_.type(key);
  }
  for (const int scan : {kScanUp, kScanDown, kScanLeft, kScanRight}) {
    clock_.typeArrow(scan);
  }
  clock_.type("e");
  clock_.type("q");
  EXPECT_EQ(runMenu(), kExitSuccess);
  EXPECT_EQ(actions_.calls, std::vector<std::string>{"evolve"});
  EXPECT_EQ(console_.rowText(6), " (E) evolve  (Q) quit");
  EXPECT_EQ(ctx_.cursorX, 1);
  EXPECT_EQ(ctx_.cursorY, 1);
  // Every ignored key left the cursor on the cell (1, 1).
  for (std::size_t i = 0; i < 13; ++i) {
    EXPECT_EQ(clock_.cursors()[i], (TypingClock::Cursor{2, 2, true})) << i;
  }
}

TEST_F(MainMenuTest, ArrowsMoveTheCursorAndWrapOnAllFourSides) {
  putWarrior(4, 3);
  const struct {
    int scan;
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
  actions_.onCall = [&] { seen.push_back({ctx_.cursorX, ctx_.cursorY}); };
  EXPECT_EQ(runMenu(), kExitSuccess);
  EXPECT_EQ(actions_.calls, (std::vector<std::string>{"evolve", "battle 3"}));
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{2, 2}, {2, 2}}));
}

TEST_F(MainMenuTest, KeysTypedAheadAreDiscardedAtEveryEntry) {
  putWarrior(1, 1);
  console_.pushKeys("lq");  // typed before the menu was drawn
  actions_.onCall = [&] { console_.pushKeys("eq"); };  // typed in the options
  clock_.type("o");
  clock_.type("q");
  EXPECT_EQ(runMenu(), kExitSuccess);
  EXPECT_EQ(actions_.calls, std::vector<std::string>{"options"});
  EXPECT_EQ(console_.keyReads(), 200 + 2 + 200 + 2);
}

TEST_F(MainMenuTest, TheViewCommandIsRebuiltAtEveryEntry) {
  putWarrior(1, 1);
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
  EXPECT_EQ(console_.cursorRow(), 6);
  EXPECT_EQ(console_.cursorColumn(), 1);
}

TEST_F(MainMenuTest, ARunHaltedByOneInterruptReturnsToTheMenu) {
  actions_.onCall = [] { simulateInterrupt(); };
  clock_.type("e");
  clock_.type("q");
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
  clearTerminationRequest();
  EXPECT_EQ(console_.clears(), 1);
}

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
  computeDerivedValues(ctx_);
  putWarrior(90, 1);
  EXPECT_THROW(runMenu(), GeneralError);
}

TEST_F(MainMenuTest, WithoutTheSoupShownTheEntryRunsOnceAndEnds) {
  const struct {
    RunEnd end;
    int status;
  } cases[] = {{RunEnd::kStopFileGone, kExitSuccess},
               {RunEnd::kHalted, kExitSuccess},
               {RunEnd::kCleanUpFailed, kExitFailure}};
  ctx_.settings.displaysoup = 0;
  for (const auto& c : cases) {
    FakeConsole console;
    TypingClock clock(console);
    RecordingActions actions;
    actions.runEnd = c.end;
    int readsBeforeRun = -1;
    actions.onCall = [&] { readsBeforeRun = console.keyReads(); };
    if (c.end == RunEnd::kHalted) simulateInterrupt();  // ctrl-c halted it
    EXPECT_EQ(mainMenu(ctx_, console, clock, actions), c.status);
    clearInterrupts();
    EXPECT_EQ(actions.calls, std::vector<std::string>{"evolve"});
    EXPECT_EQ(readsBeforeRun, 200);
    EXPECT_EQ(console.transcript(), "\n");
    EXPECT_EQ(console.clears(), 0);
    EXPECT_EQ(console.fullScreenBegins(), 0);
  }
}

}  // namespace
}  // namespace quillora
