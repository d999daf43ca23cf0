// The hall of fame in the real program in a real terminal (tmux, 80 x 25)
// with the real pmars: the summary under the menu, H with its table and
// chart, B and L on the hall's best, back to the menu, a run whose summary
// counts on, and out with the terminal as it was.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <tuple>
#include <utility>

#include "base/number_text.h"
#include "control/hall_summary_line.h"
#include "hall/hall_store.h"
#include "hall/hall_view.h"
#include "hall/progress_log.h"
#include "hall/warrior_identity.h"
#include "platform/system_shell.h"
#include "settings/settings.h"
#include "testing/program_output.h"
#include "testing/temp_dir.h"
#include "testing/tmux_session.h"
#include "tools/benchmark.h"

namespace quillora {
namespace {

// Builds a hall on disk with known entries, then drives the program by keys and compares what its
// screen shows with the numbers stored beforehand. warrior() makes the cell texts, measured()
// turns one into a hall candidate with a really measured score, and progressRow() supplies the log
// rows behind the summary and the chart. Folder, settings, soup and hall must be complete before
// the terminal session starts. From then on a key is sent only after the text of the screen that
// should receive it has appeared. Expected texts are mostly built from the candidate's fields, so
// no benchmark score is written into the tests.
std::string warrior(const std::string& name, const std::string& code) {
  return ";redcode\r\n;name " + name +
         "\r\n;author anonymous\r\n;strategy Evolved by Quillora 1.1a\r\n"
         ";origin " +
         name + "\r\n;parent random\r\n;generation 3\r\n;assert 1\r\n" + code +
         "\r\nend 0\r\n;species " + name + "\r\n";
}

// Enters text into the hall in dir with the score the benchmark gives it
// against benchdir.
HallCandidate measured(
    const std::string& dir, const std::string& text,
    const std::string& benchdir = std::string(QUILLORA_SOURCE_DIR) +
                                  "/nanotest",
    const std::string& against = "nanotest (13 warriors), 250 rounds") {
  Settings settings;
  settings.benchdir = benchdir;
  // Set by hand, because these settings are built in memory and not read from the work folder's
  // settings file.
  settings.maxpmlen = settings.maxlen;
  HallCandidate c;
  // The key comes from the program of the text as given, before the renaming, since the new name
  // is itself made from the key.
  c.key = programKey(warriorProgram(text));
  c.text = renamedWarrior(text, hallName(c.key), "anonymous");
  // The renamed text is what gets measured, so the score belongs to exactly the text that enters
  // the hall.
  spit(dir + "/measure.red", c.text);
  SystemShell shell;
  // A benchmark that gives no result leaves the score at -1. For the best warrior of the first
  // test that ends the test at the comparison of the two scores, before a terminal is opened.
  c.score = measureBenchmark(settings, shell, dir + "/measure.red",
                             dir + "/measure.out")
                .value_or(-1);
  std::filesystem::remove(dir + "/measure.red");
  c.against = against;
  // From here on the values are fixed, so that the tests can look for them on the screen, as they
  // do for the time in found.
  c.fights = 1234;
  c.found = "2026-12-24T09:41:07";
  c.cell = "01_02";
  c.generation = 3;
  c.origin = "01_02.red";
  return c;
}

// Minutes become seconds in elapsed and a fight count of 1000 a minute plus one: minute 3 gives
// 180 seconds and 3001 fights, the count that the summary is expected to show.
ProgressRow progressRow(double minutes, float best, float mean) {
  ProgressRow row;
  row.time = "2026-12-24T09:41:07";
  row.elapsed = minutes * 60;
  row.fights = static_cast<long>(minutes * 1000) + 1;
  row.fightsPerSecond = 16.7;
  row.bestScore = best;
  row.sampleBest = best;
  row.sampleMean = mean;
  row.sampleSize = 10;
  row.species = 4;
  row.meanLength = 2;
  return row;
}

TEST(HallTerminalTest, TableChartBenchAndListOfTheBestThenBack) {
  TempDir work;
  const std::string benchdir = std::string(QUILLORA_SOURCE_DIR) + "/nanotest";
  // The same benchdir as the default of measured(), so that the program's own benchmark of the
  // best can be compared with the stored score.
  writeSettings(work.path(), {"xsize 20", "ysize 5", "benchdir " + benchdir});
  std::filesystem::create_directory(work.file("soup"));
  const std::string imp = warrior("01_01.red", "mov.i  $    0 , $    1");
  spit(work.file("soup/01_01.red"), imp);
  spit(work.file("soup/01_02.red"), imp);

  const HallStore store(work.file("hall"), 20);
  ASSERT_TRUE(store.prepare());
  const HallCandidate best = measured(work.path(), imp);
  const HallCandidate other =
      measured(work.path(), warrior("02_01.red", "dat.f  $    0 , $    0"));
  // Strictly greater, because the checks below rely on which of the two is ranked first.
  ASSERT_GT(best.score, other.score);
  ASSERT_EQ(store.enter(best), HallStore::Outcome::kEntered);
  ASSERT_EQ(store.enter(other), HallStore::Outcome::kEntered);
  // The rows carry 1001, 2001 and 3001 fights. The summary must take the last count, and the
  // chart's time labels run from 1 min to 3 min.
  for (int minute = 1; minute <= 3; ++minute) {
    ASSERT_TRUE(
        appendProgressRow(store.dir(), progressRow(minute, best.score, 20.0f)));
  }
  const std::string menu = "(L) list  (R) run  (1-9) battle";

  TmuxSession session(quilloraInTerminal(work.path()));
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.waitForText(menu)) << session.lastScreen();
  EXPECT_NE(session.lastScreen().find(
                "Hall (H): best " + numberTextBare(best.score) + " (" +
                setAndRounds(best.against) + "), 3001 fights, 16.7 fights/s"),
            std::string::npos)
      << session.lastScreen();

  session.sendKey("h");
  ASSERT_TRUE(session.waitForText(kHallViewKeys)) << session.lastScreen();
  const std::string view = session.lastScreen();
  EXPECT_NE(view.find("Hall of fame in hall/: 2 warriors against nanotest"),
            std::string::npos)
      << view;
  EXPECT_NE(view.find(hallTableHeading()), std::string::npos) << view;
  // Ranked best first: the selection on the best, rank, score, file.
  const std::string bestFile = hallFileName(best.score, best.key);
  const std::string otherFile = hallFileName(other.score, other.key);
  for (const auto& [rank, entry, file] :
       {std::tuple{1, &best, bestFile}, std::tuple{2, &other, otherFile}}) {
    // The row as the table should print it: selection mark, rank in three places, score in six
    // with one decimal, file name. A best score of 104.5 gives ">  1  104.5  " and then the file.
    char row[96];
    std::snprintf(row, sizeof row, "%s%3d %6.1f  %s", rank == 1 ? ">" : " ",
                  rank, entry->score, file.c_str());
    EXPECT_NE(view.find(row), std::string::npos) << row << "\n" << view;
  }
  // The screen text runs from top to bottom, so the smaller position is the higher row.
  EXPECT_LT(view.find(bestFile), view.find(otherFile));
  EXPECT_NE(view.find("2026-12-24T09:41:07"), std::string::npos) << view;
  EXPECT_NE(view.find("|*"), std::string::npos) << "the chart\n" << view;
  EXPECT_NE(view.find("1 min"), std::string::npos) << view;
  EXPECT_NE(view.find("3 min"), std::string::npos) << view;

  session.sendKey("b");
  ASSERT_TRUE(session.waitForText("Adjusted Score:")) << session.lastScreen();
  EXPECT_NE(session.lastScreen().find("Performance of Hall " + best.key),
            std::string::npos)
      << session.lastScreen();
  // The number must equal the one measured() got before the program started.
  EXPECT_NE(
      session.lastScreen().find("Adjusted Score:" + numberText(best.score)),
      std::string::npos)
      << session.lastScreen();
  session.sendKey("Space");
  ASSERT_TRUE(session.waitForText(kHallViewKeys)) << session.lastScreen();

  session.sendKey("l");
  ASSERT_TRUE(session.waitForText(";name Hall " + best.key))
      << session.lastScreen();
  EXPECT_NE(
      session.lastScreen().find(";hall score " + numberTextBare(best.score)),
      std::string::npos)
      << session.lastScreen();
  session.sendKey("Space");
  ASSERT_TRUE(session.waitForText(kHallViewKeys)) << session.lastScreen();

  session.sendKey("q");
  ASSERT_TRUE(session.waitForText(menu)) << session.lastScreen();

  // During a run the summary goes on counting the fights.
  session.sendKey("e");
  // The group catches the fight count. Score and rate are left open because they may change during
  // the run.
  const std::regex counting(
      R"(Hall \(H\): best [\d.]+ \([^)]*\), (\d+) fights, [\d.]+ fights/s)");
  // A count above 3001 shows that the run adds to the logged fights instead of starting from zero,
  // and the missing menu shows that this is the run's screen. The match is tested first, since
  // std::stol would throw on an empty group.
  EXPECT_TRUE(session.waitForScreen([&](const std::string& screen) {
    std::smatch m;
    return std::regex_search(screen, m, counting) && std::stol(m[1]) > 3001 &&
           screen.find(menu) == std::string::npos;
  })) << session.lastScreen();
  session.sendKey("Escape");
  ASSERT_TRUE(session.waitForText(menu)) << session.lastScreen();
  session.sendKey("q");
  ASSERT_TRUE(session.waitForText("EXITED 0 terminal same"))
      << session.lastScreen();
}

// A set in the working folder under the broad set's name, bred for the
// default settings and with its members' scores: H names it and tells where
// the hall's best stands among its members.
TEST(HallTerminalTest, HNamesTheSetAndWhereTheBestStandsAmongItsMembers) {
  TempDir work;
  // No benchdir is named here, so the program has to come upon the set in the work folder by
  // itself.
  writeSettings(work.path(), {"xsize 20", "ysize 5"});
  std::filesystem::create_directory(work.file("soup"));
  const std::string imp = warrior("01_01.red", "mov.i  $    0 , $    1");
  spit(work.file("soup/01_01.red"), imp);
  const std::string zoo = work.file("nanozoo");
  // A copy, because the test adds files to the set and the source folder must stay as it is.
  std::filesystem::copy(std::string(QUILLORA_SOURCE_DIR) + "/nanotest", zoo);
  spit(zoo + "/bred-for.txt",
       "coresize 80\nmaxlen 5\nprocesses 80\ncycles 800\nmindistance 5\n");

  const HallStore store(work.file("hall"), 20);
  ASSERT_TRUE(store.prepare());
  const HallCandidate best =
      measured(work.path(), imp, zoo, "nanozoo (13 warriors), 250 rounds");
  ASSERT_EQ(store.enter(best), HallStore::Outcome::kEntered);
  // Members scored 0, 20, ..., 240: so many lie below the best.
  std::string scores = "rounds 250\n";
  int below = 0;
  int i = 0;
  // The directory's order is unspecified, so a member's score may differ between runs. The scores
  // as a whole stay the same, and the count below the best depends only on them.
  for (const auto& entry : std::filesystem::directory_iterator(zoo)) {
    // Passes over bred-for.txt, which already lies in the folder and is no member.
    if (entry.path().extension() != ".red") continue;
    scores +=
        entry.path().filename().string() + " " + std::to_string(20 * i) + "\n";
    // A tie does not count as below: a best of 104.5 beats the six members from 0 to 100, a best
    // of exactly 100 only five.
    if (20 * i < best.score) ++below;
    ++i;
  }
  // The expected screen texts below name 13 members.
  ASSERT_EQ(i, 13);
  spit(zoo + "/scores.txt", scores);

  TmuxSession session(quilloraInTerminal(work.path()));
  ASSERT_TRUE(session.started());
  ASSERT_TRUE(session.waitForText("(L) list")) << session.lastScreen();
  session.sendKey("h");
  ASSERT_TRUE(session.waitForText(kHallViewKeys)) << session.lastScreen();
  const std::string view = session.lastScreen();
  EXPECT_NE(view.find("Hall of fame in hall/: 1 warriors against nanozoo (13 "
                      "warriors), 250 rounds"),
            std::string::npos)
      << view;
  // The line breaks at both ends make this match a whole screen line, with nothing before or after
  // it.
  EXPECT_NE(
      view.find("\nBest " + numberTextBare(best.score) + ": better than " +
                std::to_string(below) + " of 13 set members\n"),
      std::string::npos)
      << view;
  session.sendKey("q");
  ASSERT_TRUE(session.waitForText("(L) list")) << session.lastScreen();
  session.sendKey("q");
  ASSERT_TRUE(session.waitForText("EXITED 0 terminal same"))
      << session.lastScreen();
}

}  // namespace
}  // namespace quillora
