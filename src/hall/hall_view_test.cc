/*
 * Drives the hall's view with keys queued beforehand and compares what it prints. The tests fill a
 * real store in a temporary folder, push the keys and call showHall, which returns once a key ends
 * the view, so the queue must hold such a key last. The console's screen text shows what the last
 * redraw left, while its transcript also keeps listings and messages that were cleared since. The
 * yardstick passed is a default one, whose description differs from the entries' set, so no
 * standing line is drawn and the first warrior stands in row 3.
 */
#include "hall/hall_view.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "hall/hall_store.h"
#include "hall/progress_log.h"
#include "hall/warrior_export.h"
#include "testing/fake_console.h"
#include "testing/recording_shell.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

// The key is made up and not worked out from the program, which is the same for every key. Two
// such warriors still enter side by side, because the store tells them apart by the key it is
// given. The values are matched to HallCandidate's fields by position, so their order must follow
// the struct's.
HallCandidate entry(const std::string& key, float score, float generation) {
  return {";redcode\r\n;name Hall " + key +
              "\r\n;author anonymous\r\nmov.i  $    0 , $    1\r\n"
              "spl.b  #    2 , <   -3\r\nend 0\r\n",
          key,
          score,
          "nanotest/*.red, 250 rounds",
          1234,
          "2026-12-24T09:41:07",
          "03_05",
          generation,
          "01_02.red"};
}

class HallViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The view takes its own rows and width from the console; ctx_ is what it hands on to listing,
    // benchmarking and export.
    ctx_.settings.screenlines = 24;
    ASSERT_TRUE(store_.prepare());
  }

  TempDir dir_;
  HallStore store_{dir_.file("hall"), 20};
  ProgramContext ctx_;
  // Rows, then columns. The view leaves the last column free and so draws 79 wide here, which is
  // below the 100 at which names are shown.
  FakeConsole console_{25, 80};
  RecordingShell shell_;
};

TEST_F(HallViewTest, AnEmptyHallSaysSoAndAnyKeyReturns) {
  // B would start a benchmark in a filled hall. With no entries the view returns on the key before
  // looking at its letter, hence no shell commands below.
  console_.pushKey("b");
  showHall(ctx_, console_, shell_,
           battlePathFor(ctx_, nullptr, Simulator::kShell, 0), store_.dir(),
           HallYardstick{});
  EXPECT_EQ(console_.screenText(), "Hall of fame in " + store_.dir() + "/\n" +
                                       kHallEmpty + "\n" + kHallViewKeys +
                                       "\n");
  EXPECT_EQ(console_.pendingKeys(), 0u);
  EXPECT_TRUE(shell_.commands().empty());
}

TEST_F(HallViewTest, RanksTheHallDrawsTheChartAndListsTheBest) {
  ASSERT_EQ(store_.enter(entry("0000000000aa", 120.5f, 7)),
            HallStore::Outcome::kEntered);
  ASSERT_EQ(store_.enter(entry("0000000000bb", 186.4f, 12)),
            HallStore::Outcome::kEntered);
  for (int minute = 0; minute <= 2; ++minute) {
    ProgressRow row;
    row.time = "t";
    row.elapsed = minute * 60;
    // Gives 100, 140 and 180 at 0, 60 and 120 seconds: the chart's labels of 180.0 and 100.0 and
    // its axis from "0 min" to "2 min" come from these.
    row.bestScore = 100.0f + minute * 40;
    row.sampleMean = 100.0f;
    ASSERT_TRUE(appendProgressRow(store_.dir(), row));
  }
  // L lists the best a page at a time (a key ends it), then q returns.
  console_.pushKey("l");
  // Ends the listing. Without it the listing would take the "q", and the view would have no key
  // left to return on.
  console_.pushKey(" ");
  console_.pushKey("q");
  showHall(ctx_, console_, shell_,
           battlePathFor(ctx_, nullptr, Simulator::kShell, 0), store_.dir(),
           HallYardstick{});
  const std::string screen = console_.screenText();
  // The title is cut to the screen's width.
  const std::string expected =
      ("Hall of fame in " + store_.dir() +
       "/: 2 warriors against nanotest/*.red, 250 rounds")
          .substr(0, 79) +
      "\n " + hallTableHeading() +
      "\n"
      ">  1  186.4  1136-0000000000bb.red    2     12  2026-12-24T09:41:07\n"
      "   2  120.5  1795-0000000000aa.red    2      7  2026-12-24T09:41:07\n"
      "\n"
      " 180.0 |";
  // Only the start is compared, up to the chart's first label, so the details of the curve are
  // left to the looser checks that follow.
  EXPECT_EQ(screen.substr(0, expected.size()), expected) << screen;
  EXPECT_NE(screen.find(" 100.0 |*"), std::string::npos) << screen;
  EXPECT_NE(screen.find("0 min"), std::string::npos) << screen;
  EXPECT_NE(screen.find("2 min"), std::string::npos) << screen;
  EXPECT_TRUE(screen.ends_with(std::string(kHallViewKeys) + "\n")) << screen;
  EXPECT_NE(console_.transcript().find(";name Hall 0000000000bb"),
            std::string::npos)
      << "the best was listed";
  // The weaker warrior's file name is in the table, but its ";name" line would appear only if its
  // file had been listed.
  EXPECT_EQ(console_.transcript().find(";name Hall 0000000000aa"),
            std::string::npos);
  EXPECT_EQ(console_.pendingKeys(), 0u);
}

// A score measured against another set than the best's is marked, and the
// title says what the mark means.
TEST_F(HallViewTest, AScoreAgainstAnotherSetIsMarked) {
  // The mark goes by the best entry's set, not by the yardstick: this weaker one differs from the
  // 186.4 and gets the "*".
  HallCandidate other = entry("0000000000aa", 120.5f, 7);
  other.against = "nanozoo (163 warriors), 250 rounds";
  ASSERT_EQ(store_.enter(other), HallStore::Outcome::kEntered);
  ASSERT_EQ(store_.enter(entry("0000000000bb", 186.4f, 12)),
            HallStore::Outcome::kEntered);
  // Wide enough that the title is not cut before its closing words about the mark.
  FakeConsole wide{25, 200};
  wide.pushKey("q");
  showHall(ctx_, wide, shell_,
           battlePathFor(ctx_, nullptr, Simulator::kShell, 0), store_.dir(),
           HallYardstick{});
  const std::string screen = wide.screenText();
  EXPECT_NE(screen.find("/: 2 warriors against nanotest/*.red, 250 rounds "
                        "(*: against another set)\n"),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find(">  1  186.4  1136-0000000000bb.red"),
            std::string::npos)
      << screen;
  EXPECT_NE(screen.find("   2  120.5* 1795-0000000000aa.red"),
            std::string::npos)
      << screen;
}

// The arrows move the selection, which B, L and X act on; X writes the
// selected warrior for a hill into the working folder and says so in place
// of the keys.
TEST_F(HallViewTest, TheSelectedWarriorIsListedAndExported) {
  ASSERT_EQ(store_.enter(entry("0000000000aa", 120.5f, 7)),
            HallStore::Outcome::kEntered);
  ASSERT_EQ(store_.enter(entry("0000000000bb", 186.4f, 12)),
            HallStore::Outcome::kEntered);
  // The hall's copy says "anonymous", so this name in the exported file shows that the export took
  // the author from the settings.
  ctx_.settings.authorline = "Jane Doe";
  std::vector<std::string> screens;
  console_.pushArrow(kScanDown);
  console_.pushArrow(kScanDown);  // stays on the last
  // Exports rank 2, the 120.5. The message stands until the next key, so by the end it is found
  // only in the transcript.
  console_.pushKey("x");
  console_.pushKey("l");
  console_.pushKey(" ");
  // The selection survives the listing and the redraws: it is still on rank 2 here, and this moves
  // it back to rank 1.
  console_.pushArrow(kScanUp);
  console_.pushKey("q");
  // The export goes into the working folder, so the test moves there and back. No ASSERT stands
  // between the two moves, since a failing one would return at once and leave later tests in the
  // temporary folder.
  const std::string here = std::filesystem::current_path().string();
  std::filesystem::current_path(dir_.path());
  showHall(ctx_, console_, shell_,
           battlePathFor(ctx_, nullptr, Simulator::kShell, 0), store_.dir(),
           HallYardstick{});
  std::filesystem::current_path(here);
  // The export's file name is made from the entry, so the entry is read back from its hall file.
  // That file's name can be worked out: 300 - 120.5 = 179.5 gives 1795 before the key.
  const std::string exported = dir_.file(exportFileName(*parseHallEntry(
      hallFileName(120.5f, "0000000000aa"),
      slurp(store_.dir() + "/" + hallFileName(120.5f, "0000000000aa")))));
  EXPECT_NE(slurp(exported).find(";author Jane Doe\n"), std::string::npos);
  EXPECT_NE(
      console_.transcript().find(
          "Exported " + readableName("0000000000aa") + " (score 120.5) to " +
          std::filesystem::path(exported).filename().string()),
      std::string::npos);
  EXPECT_NE(console_.transcript().find(";name Hall 0000000000aa"),
            std::string::npos)
      << "the selected one was listed";
  EXPECT_EQ(console_.transcript().find(";name Hall 0000000000bb"),
            std::string::npos);
  // Rows count from 1: title, heading, then the best, which carries the mark again after the arrow
  // up.
  EXPECT_EQ(console_.rowText(3).substr(0, 4), ">  1") << console_.screenText();
  EXPECT_EQ(console_.pendingKeys(), 0u);
}

// On a wide terminal the view takes the width: the title is not cut at 79
// and the names stand after the files.
TEST_F(HallViewTest, AWideTerminalShowsTheNamesToo) {
  ASSERT_EQ(store_.enter(entry("0000000000bb", 186.4f, 12)),
            HallStore::Outcome::kEntered);
  // 120 columns give a view 119 wide, past the 100 needed for names.
  FakeConsole wide(40, 120);
  wide.pushKey("q");
  showHall(ctx_, wide, shell_,
           battlePathFor(ctx_, nullptr, Simulator::kShell, 0), store_.dir(),
           HallYardstick{});
  const std::string title = "Hall of fame in " + store_.dir() +
                            "/: 1 warriors against nanotest/*.red, 250 rounds";
  // Works for a temporary path of any length: a short title is compared whole, a long one up to
  // column 119.
  EXPECT_EQ(wide.rowText(1), title.substr(0, 119));
  EXPECT_EQ(wide.rowText(2), " " + hallTableHeading(true));
  EXPECT_TRUE(wide.rowText(3).ends_with("  Hall 0000000000bb"))
      << wide.rowText(3);
}

}  // namespace
}  // namespace quillora
