#include "control/hall_summary_line.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "hall/hall_store.h"
#include "hall/resident_hall_meters.h"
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
    HallKeeper keeper(ctx, options, nullptr, clock,
                      std::make_unique<ResidentHallMeters>(nullptr, 1));
    ASSERT_TRUE(keeper.store().prepare());
    const HallCandidate c{
        ";redcode\r\n;name Hall 0123456789ab\r\nmov 0, 1\r\nend 0\r\n",
        "0123456789ab",
        150,
        "x",
        0,
        "-",
        "-",
        0,
        "-"};
    ASSERT_EQ(keeper.store().enter(c), HallStore::Outcome::kEntered);

    FakeConsole console(25, 80);
    HallRunObserver observer(ctx, console, keeper,
                             std::chrono::milliseconds(0));
    observer.runStarted();
    EXPECT_FALSE(observer.stopRequested());
    EXPECT_EQ(console.rowText(ctx.statusRow + 1), "");
    observer.tick();
    observer.runEnded();
    EXPECT_EQ(
        console.rowText(ctx.statusRow + 1),
        shown ? " Hall (H): 1 warriors, best 150, 0 fights, 0.0 fights/s" : "");
    if (shown) {
      EXPECT_EQ(console.colourAt(ctx.statusRow + 1, 2), 3);
    }
  }
}

}  // namespace
}  // namespace quillora
