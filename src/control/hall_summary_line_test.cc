#include "control/hall_summary_line.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "hall/battle_path_meters.h"
#include "hall/hall_store.h"
#include "hall/progress_log.h"
#include "platform/deadline.h"
#include "platform/system_clock.h"
#include "testing/fake_clock.h"
#include "testing/fake_console.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

// The summary of a hall with one warrior, drawn at a tick while a run goes
// on: under the menu line with the soup shown, never without it; asking
// whether to stop draws nothing.
TEST(HallRunObserverTest, RedrawsTheSummaryAtATickOnlyWithTheSoup) {
  for (const bool shown : {true, false}) {
    SCOPED_TRACE(shown);
    TempDir dir;
    Context ctx;
    ctx.settings.xsize = 4;
    ctx.settings.ysize = 3;
    ctx.settings.displaysoup = shown ? 1 : 0;
    ctx.settings.textcolor = 3;
    ctx.settings.soupdir = dir.file("soup");
    ctx.settings.benchdir = std::string(QUILLORA_SOURCE_DIR) + "/nanotest";
    computeGeometry(ctx);
    HallOptions options;
    options.dir = dir.file("hall");
    options.plot = false;
    FakeClock clock;
    HallKeeper keeper(
        ctx, options, nullptr, clock,
        std::make_unique<BattlePathMeters>(nullptr, 1, Simulator::kShell, 0));
    ASSERT_TRUE(keeper.store().prepare());
    HallCandidate c;
    c.text = ";redcode\r\n;name Hall 0123456789ab\r\nmov 0, 1\r\nend 0\r\n";
    c.key = "0123456789ab";
    c.score = 150;
    c.against = "nanotest (13 warriors), 250 rounds";
    ASSERT_EQ(keeper.store().enter(c), HallStore::Outcome::kEntered);

    FakeConsole console(25, 80);
    HallRunObserver observer(ctx, console, keeper, clock, 1'000'000);
    observer.runStarted();
    EXPECT_FALSE(observer.stopRequested());
    EXPECT_EQ(console.rowText(ctx.statusRow + 1), "");
    clock.advanceMicros(999'999);
    observer.tick();
    EXPECT_EQ(console.rowText(ctx.statusRow + 1), "");
    clock.advanceMicros(1);
    observer.tick();
    observer.runEnded();
    EXPECT_EQ(console.rowText(ctx.statusRow + 1),
              shown ? " Hall (H): best 150 (nanotest, 250 rounds), 0 fights, "
                      "0.0 fights/s"
                    : "");
    if (shown) {
      EXPECT_EQ(console.colourAt(ctx.statusRow + 1, 2), 3);
    }
  }
}

// The best score of every summary the hall gives says what it was measured
// against; a summary without one is left as it is.
TEST(HallSummaryLineTest, NamesTheSetAndRoundsOfTheBestScore) {
  struct Case {
    std::string summary;
    std::string against;
    std::string named;
  };
  const Case cases[] = {
      {"Hall (H): 20 warriors, best 186.4, 12 fights, 1.0 fights/s",
       "nanozoo (163 warriors), 250 rounds",
       "Hall (H): best 186.4 (nanozoo, 250 rounds), 12 fights, 1.0 fights/s"},
      {"Hall (H): 3 warriors, best 99", "hill/*.rc (4 warriors), 100 rounds",
       "Hall (H): best 99 (hill/*.rc, 100 rounds)"},
      {"Hall of fame off: no benchmark warriors match nanotest/*.red",
       "nanozoo (163 warriors), 250 rounds",
       "Hall of fame off: no benchmark warriors match nanotest/*.red"},
      {"Hall (H): 1 warriors, best 50", "", "Hall (H): 1 warriors, best 50"},
      // The widest a run's line gets still fits 78 columns.
      {"Hall (H): 20 warriors, best 202.4, 1234567 fights, 1782.1 fights/s",
       "nanotest (13 warriors), 250 rounds",
       "Hall (H): best 202.4 (nanotest, 250 rounds), 1234567 fights, 1782.1 "
       "fights/s"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(summaryNamingSet(c.summary, c.against), c.named);
  }
}

// A run whose start failed ends without having started: the keeper is told
// nothing, so no row of a run that did not run is written.
TEST(HallRunObserverTest, TheEndOfARunThatNeverStartedIsNotPassedOn) {
  TempDir dir;
  Context ctx;
  ctx.settings.xsize = 4;
  ctx.settings.ysize = 3;
  ctx.settings.displaysoup = 0;
  ctx.settings.soupdir = dir.file("soup");
  ctx.settings.benchdir = std::string(QUILLORA_SOURCE_DIR) + "/nanotest";
  computeGeometry(ctx);
  HallOptions options;
  options.dir = dir.file("hall");
  options.plot = false;
  FakeClock clock;
  HallKeeper keeper(
      ctx, options, nullptr, clock,
      std::make_unique<BattlePathMeters>(nullptr, 1, Simulator::kShell, 0));
  FakeConsole console(25, 80);
  HallRunObserver observer(ctx, console, keeper, clock);
  observer.runEnded();
  EXPECT_FALSE(std::filesystem::exists(dir.file("hall/progress.csv")));
  // A run that started and ended before its first fight (its first battle
  // could not run) adds no row either.
  observer.runStarted();
  observer.runEnded();
  EXPECT_TRUE(readProgress(dir.file("hall")).empty());
}

// A hall file's fights count as its log does: on from the log's last row
// after a restart, not from 1 again.
TEST(HallRunObserverTest, AHallFilesFightsCountOnFromTheLogsLastRow) {
  TempDir dir;
  Context ctx;
  ctx.settings.xsize = 4;
  ctx.settings.ysize = 3;
  ctx.settings.displaysoup = 0;
  ctx.settings.benchrounds = 20;
  ctx.settings.maxpmlen = 5;
  ctx.settings.soupdir = dir.file("soup");
  ctx.settings.benchdir = std::string(QUILLORA_SOURCE_DIR) + "/nanotest";
  computeGeometry(ctx);
  ASSERT_TRUE(std::filesystem::create_directories(dir.file("hall")));
  ProgressRow last;
  last.time = "2026-12-24T09:41:07";
  last.elapsed = 600;
  last.fights = 5000;
  ASSERT_TRUE(appendProgressRow(dir.file("hall"), last));
  HallOptions options;
  options.dir = dir.file("hall");
  options.plot = false;
  options.bench = ctx.settings.benchdir;
  // The keeper measures with the real pmars, in real time.
  SystemClock clock;
  HallKeeper keeper(
      ctx, options, nullptr, clock,
      std::make_unique<BattlePathMeters>(nullptr, 1, Simulator::kShell, 0));
  FakeConsole console(25, 80);
  HallRunObserver observer(ctx, console, keeper, clock);
  observer.runStarted();
  BredChild child;
  child.x = 1;
  child.y = 1;
  child.path = dir.file("soup/01_01.red");
  child.text =
      ";redcode\r\n;name 01_01.red\r\n;author anonymous\r\n;strategy "
      "Evolved by Quillora 1.1a\r\n;origin 01_01.red\r\n;parent random\r\n"
      ";generation 1\r\n;assert 1\r\nmov.i  $    0 , $    1\r\nend 0\r\n"
      ";species 01_01.red\r\n";
  child.generation = 1;
  child.origin = "01_01.red";
  child.fights = 7;
  observer.childBred(child);
  const Deadline end(clock, std::chrono::seconds(60));
  while (keeper.store().entries().empty() && !end.passed()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  observer.runEnded();
  const std::vector<HallEntry> entries = keeper.store().entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries.front().fights, 5007);
  const std::vector<ProgressRow> rows = readProgress(dir.file("hall"));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows.back().fights, 5007);
}

}  // namespace
}  // namespace quillora
