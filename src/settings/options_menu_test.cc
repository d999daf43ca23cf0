/*
 * Tests optionsMenu() by scripting a FakeConsole with keys and lines, running the menu to its end
 * and comparing the screen, the transcript or the settings with what is expected. press() queues
 * the empty reads that the menu discards before the key itself. runMenu() adds the closing X and
 * wraps the console in a GuardedConsole, which turns a script that is too short into a failure
 * instead of an endless wait. Interrupt state is cleared around each test.
 */
#include "settings/options_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/interrupts.h"
#include "testing/fake_console.h"

namespace quillora {
namespace {

// The menu throws away 200 key reads before it waits for a key.
constexpr int kDiscardedReads = 200;

// The two blank lines put entry A on row 3 and X on row 10; text and numbers both start in column
// 25.
constexpr const char* kDefaultScreen =
    "\n"
    "\n"
    "     (A) Color method   by species\n"
    "     (B) Color shift    0\n"
    "     (C) Text color     2\n"
    "     (D) Bench rounds   250\n"
    "     (E) Bench fixed    yes\n"
    "     (F) Bench dir      nanotest\n"
    "     (G) PMARSV parms   -v 564\n"
    "     (X) Exit\n";

// Forwards to a FakeConsole and raises an interrupt when the script has run
// out of keys for longer than a wait can take, so that a wrong script ends
// the menu instead of hanging the test.
class GuardedConsole final : public Console {
 public:
  explicit GuardedConsole(FakeConsole& fake) : fake_(fake) {}

  void clear() override { fake_.clear(); }
  void print(std::string_view text, bool lineEnd) override {
    fake_.print(text, lineEnd);
  }
  void moveTo(int row, int column) override { fake_.moveTo(row, column); }
  void showCursor(bool visible) override { fake_.showCursor(visible); }
  void setColour(int colour) override { fake_.setColour(colour); }
  std::string readKey() override {
    // Only reads with an empty script count, and the count is not reset between waits. One wait
    // makes 200 discarding reads, so the 221st idle read comes after 20 fruitless polls; the
    // interrupt raised then makes waitForKey() return X.
    if (fake_.pendingKeys() == 0 && ++idleReads_ > kDiscardedReads + 20) {
      stalled_ = true;
      simulateInterrupt();
    }
    return fake_.readKey();
  }
  std::string readLine() override { return fake_.readLine(); }
  void releaseTerminal() override { fake_.releaseTerminal(); }
  void reclaimTerminal() override { fake_.reclaimTerminal(); }

  bool stalled() const { return stalled_; }

 private:
  FakeConsole& fake_;
  int idleReads_ = 0;
  bool stalled_ = false;
};

// A key pressed once the menu waits for it.
void press(FakeConsole& console, const std::string& key) {
  // Empty reads fill the discarding phase of waitForKey(); without them the key itself would be
  // thrown away.
  for (int i = 0; i < kDiscardedReads; ++i) console.pushKey("");
  console.pushKey(key);
}

// Presses X and runs the menu to its end.
void runMenu(ProgramContext& ctx, FakeConsole& console) {
  press(console, "X");
  GuardedConsole guarded(console);
  optionsMenu(ctx, guarded);
  EXPECT_FALSE(guarded.stalled()) << "the key script ran out";
  // Leftover keys would mean the menu ended before the script was used up.
  EXPECT_EQ(console.pendingKeys(), 0u);
}

class OptionsMenuTest : public ::testing::Test {
 protected:
  // The interrupt count outlives a menu run, so one left over would end a later menu at its first
  // empty poll.
  void SetUp() override { clearInterrupts(); }
  void TearDown() override { clearInterrupts(); }
};

TEST_F(OptionsMenuTest, DrawsTheDefaultScreen) {
  ProgramContext ctx;
  FakeConsole console;
  runMenu(ctx, console);
  EXPECT_EQ(console.screenText(), kDefaultScreen);
  EXPECT_EQ(console.clears(), 1);
  EXPECT_EQ(console.colourAt(3, 6), 2);
  EXPECT_EQ(console.colourAt(10, 6), 2);
  // Values from column 25, numbers with their sign space in column 24.
  EXPECT_EQ(console.charAt(3, 25), 'b');
  EXPECT_EQ(console.charAt(4, 24), ' ');
  EXPECT_EQ(console.charAt(4, 25), '0');
  EXPECT_EQ(console.charAt(6, 25), '2');
  EXPECT_EQ(console.charAt(9, 25), '-');
  // Two blank lines, eight entries on rows 3 to 10 and one more blank line leave the cursor on row
  // 12.
  EXPECT_EQ(console.cursorRow(), 12);
  EXPECT_EQ(console.cursorColumn(), 1);
  EXPECT_EQ(ctx.settings, Settings{});
}

TEST_F(OptionsMenuTest, PromptsOnTheLineBelowTheMenu) {
  const struct {
    const char* key;
    const char* prompt;
  } cases[] = {
      {"B", "     Enter color shift: "},  {"C", "     Enter text color: "},
      {"D", "     Enter bench rounds: "}, {"F", "     Enter bench directory: "},
      {"G", "     Enter PMARSV parms: "},
  };
  for (const auto& c : cases) {
    ProgramContext ctx;
    FakeConsole console;
    press(console, c.key);
    // An empty answer is enough: the menu is drawn again whether the entry is accepted or not.
    console.pushLine("");
    runMenu(ctx, console);
    // The prompt, the echoed (empty) line, then the menu drawn again.
    const std::string expected = "     (X) Exit\n\n" + std::string(c.prompt) +
                                 "\n\n\n     (A) Color method";
    EXPECT_NE(console.transcript().find(expected), std::string::npos)
        << c.key << "\n"
        << console.transcript();
    // One clear for the first drawing and one after the entry; X leaves without drawing.
    EXPECT_EQ(console.clears(), 2) << c.key;
  }
}

struct Entry {
  const char* name;
  std::vector<std::string> keys;
  std::vector<std::string> lines;
  void (*expect)(Settings& s);  // turns the starting record into the result
};

TEST_F(OptionsMenuTest, AcceptsAndRejectsEntries) {
  // Bounds are tried on both sides: 14 and 15 for B, 0, 1, 15 and 16 for C, 0, 1, 9999 and 10000
  // for D. Text after a number is ignored. An empty line counts as 0, so B takes it while C and D
  // refuse it.
  const Entry entries[] = {
      {"A cycles", {"A"}, {}, [](Settings& s) { s.colormethod = 0; }},
      {"A twice", {"A", "A"}, {}, [](Settings& s) { s.colormethod = 1; }},
      {"A three times", {"A", "A", "A"}, {}, [](Settings&) {}},
      {"a lower case", {"a"}, {}, [](Settings& s) { s.colormethod = 0; }},
      {"B empty line", {"B"}, {""}, [](Settings& s) { s.colorshift = 0; }},
      {"B not a number", {"B"}, {"abc"}, [](Settings& s) { s.colorshift = 0; }},
      {"B 7", {"B"}, {"7"}, [](Settings& s) { s.colorshift = 7; }},
      {"b 14", {"b"}, {"14"}, [](Settings& s) { s.colorshift = 14; }},
      {"B 15", {"B"}, {"15"}, [](Settings&) {}},
      {"B -1", {"B"}, {"-1"}, [](Settings&) {}},
      {"B 2.5", {"B"}, {"2.5"}, [](Settings&) {}},
      {"B trailing text",
       {"B"},
       {" 5 colours"},
       [](Settings& s) { s.colorshift = 5; }},
      {"C empty line", {"C"}, {""}, [](Settings&) {}},
      {"C 0", {"C"}, {"0"}, [](Settings&) {}},
      {"C 16", {"C"}, {"16"}, [](Settings&) {}},
      {"C 2.5", {"C"}, {"2.5"}, [](Settings&) {}},
      {"C 1", {"C"}, {"1"}, [](Settings& s) { s.textcolor = 1; }},
      {"c 15", {"c"}, {"15"}, [](Settings& s) { s.textcolor = 15; }},
      {"D empty line", {"D"}, {""}, [](Settings&) {}},
      {"D 10000", {"D"}, {"10000"}, [](Settings&) {}},
      {"D 2.5", {"D"}, {"2.5"}, [](Settings&) {}},
      {"D 0", {"D"}, {"0"}, [](Settings&) {}},
      {"D 9999", {"D"}, {"9999"}, [](Settings& s) { s.benchrounds = 9999; }},
      {"d 1", {"d"}, {"1"}, [](Settings& s) { s.benchrounds = 1; }},
      {"D exponent", {"D"}, {"1e3"}, [](Settings& s) { s.benchrounds = 1000; }},
      {"E toggles", {"E"}, {}, [](Settings& s) { s.benchfixed = 0; }},
      {"e twice", {"e", "e"}, {}, [](Settings&) {}},
      {"F spaces", {"F"}, {"   "}, [](Settings&) {}},
      {"F empty", {"F"}, {""}, [](Settings&) {}},
      {"F trimmed",
       {"f"},
       {"  my bench  "},
       [](Settings& s) { s.benchdir = "my bench"; }},
      {"G spaces", {"G"}, {"   "}, [](Settings& s) { s.vparms = "   "; }},
      {"G empty", {"G"}, {""}, [](Settings&) {}},
      {"G as typed",
       {"g"},
       {" -v 123 "},
       [](Settings& s) { s.vparms = " -v 123 "; }},
      {"other keys", {"Q", "1", " ", "\x1b", "\r"}, {}, [](Settings&) {}},
      {"arrows",
       {std::string(1, '\0') + char(kScanUp),
        std::string(1, '\0') + char(kScanLeft)},
       {},
       [](Settings&) {}},
      {"several",
       {"A", "B", "E", "G"},
       {"3", "-v 100"},
       [](Settings& s) {
         s.colormethod = 0;
         s.colorshift = 3;
         s.benchfixed = 0;
         s.vparms = "-v 100";
       }},
  };
  for (const Entry& e : entries) {
    ProgramContext ctx;
    // Not the default 0, so that an accepted 0 can be told from a refused entry, which leaves 4.
    ctx.settings.colorshift = 4;
    FakeConsole console;
    for (const std::string& k : e.keys) press(console, k);
    // Lines are queued apart from keys: in the last case B takes "3" and G takes "-v 100".
    for (const std::string& l : e.lines) console.pushLine(l);
    runMenu(ctx, console);
    Settings expected;
    expected.colorshift = 4;
    // This edits a fresh record, so a change to some other setting shows up as a difference too.
    e.expect(expected);
    EXPECT_EQ(ctx.settings, expected) << e.name;
  }
}

TEST_F(OptionsMenuTest, OtherKeysDoNotRedraw) {
  ProgramContext ctx;
  FakeConsole console;
  // An ignored key is followed by a new wait, so every press brings its own 200 empty reads.
  press(console, std::string(1, '\0') + char(kScanDown));
  press(console, "Z");
  press(console, "A");
  runMenu(ctx, console);
  // Drawn at the start and after A; the arrow and Z add nothing.
  EXPECT_EQ(console.clears(), 2);
  EXPECT_EQ(ctx.settings.colormethod, 0);
  EXPECT_EQ(console.rowText(3), "     (A) Color method   by size");
}

TEST_F(OptionsMenuTest, RedrawsWithTheNewValuesAndColour) {
  ProgramContext ctx;
  FakeConsole console;
  press(console, "C");
  console.pushLine("14");
  press(console, "E");
  press(console, "A");
  runMenu(ctx, console);
  // The first drawing plus one after each of C, E and A.
  EXPECT_EQ(console.clears(), 4);
  EXPECT_EQ(console.rowText(3), "     (A) Color method   by size");
  EXPECT_EQ(console.rowText(5), "     (C) Text color     14");
  EXPECT_EQ(console.rowText(7), "     (E) Bench fixed    no");
  EXPECT_EQ(console.colourAt(5, 6), 14);

  // Entering again shows what was changed.
  FakeConsole again;
  runMenu(ctx, again);
  EXPECT_EQ(again.rowText(3), "     (A) Color method   by size");
  EXPECT_EQ(again.rowText(5), "     (C) Text color     14");
  EXPECT_EQ(again.rowText(7), "     (E) Bench fixed    no");
}

TEST_F(OptionsMenuTest, DiscardsUpToTwoHundredKeysTypedAhead) {
  ProgramContext ctx;
  FakeConsole console;
  // Exactly the number that is discarded, so X is the first key acted on.
  for (int i = 0; i < kDiscardedReads; ++i) console.pushKey("A");
  console.pushKey("X");
  GuardedConsole guarded(console);
  optionsMenu(ctx, guarded);
  EXPECT_FALSE(guarded.stalled());
  EXPECT_EQ(ctx.settings.colormethod, 2);

  FakeConsole second;
  // One A more than is discarded: the 201st is acted on and turns 2 into 0, then the X that
  // runMenu() presses ends the menu.
  for (int i = 0; i < kDiscardedReads + 1; ++i) second.pushKey("A");
  runMenu(ctx, second);
  EXPECT_EQ(ctx.settings.colormethod, 0);
}

TEST_F(OptionsMenuTest, CtrlCLeavesTheMenu) {
  ProgramContext ctx;
  // Raised before the menu starts: the discarding reads do not look at it, so it takes effect at
  // the first empty poll after them.
  simulateInterrupt();
  FakeConsole console;
  optionsMenu(ctx, console);
  EXPECT_EQ(console.clears(), 1);
  // 200 discarding reads and the one poll that found no key.
  EXPECT_EQ(console.keyReads(), kDiscardedReads + 1);
  EXPECT_EQ(ctx.settings, Settings{});
}

}  // namespace
}  // namespace quillora
