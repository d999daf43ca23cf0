/*
 * Checks the program's start against fake clocks, consoles and random sources, so that times,
 * printed lines and draws can be compared exactly. SetUpTest runs the whole of setUp on real files
 * in a temporary directory, and each test spoils or prepares one path before the call. The pause
 * tests let time pass only through the clock's sleeps, so they end without real waiting. The
 * directory lock is tested here too.
 */
#include "control/start_up.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

#include "base/errors.h"
#include "control/directory_lock.h"
#include "platform/interrupts.h"
#include "testing/fake_clock.h"
#include "testing/fake_console.h"
#include "testing/scripted_random.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

TEST(BannerTest, ClearsAndFramesTheBannerWithEmptyLines) {
  FakeConsole console;
  console.print("left over");
  printBanner(console);
  EXPECT_EQ(console.clears(), 1);
  // The fake console keeps its transcript when cleared, so the first line break ends "left over"
  // and the clear shows only in the count.
  EXPECT_EQ(console.transcript(),
            "left over\n\n\n"
            " Quillora Corewar Evolver \n"
            " Version 1.1a(Q) 09.06.01 \n"
            " Warriors bred by battles \n\n\n");
  // A changed banner line must keep the common width of 26, its outer blanks included.
  for (const char* line : kBannerLines)
    EXPECT_EQ(std::string(line).size(), 26u);
}

TEST(StopInstructionsTest, NameTheStopFile) {
  Context ctx;
  ctx.settings.deletefile = "StopNow";
  FakeConsole console;
  printStopInstructions(ctx, console);
  EXPECT_EQ(console.transcript(),
            "Don't press any keys while evolving\n"
            "Delete the StopNow file or press ctrl-c or press Esc to stop "
            "evolving.\n");
  FakeConsole noKeyboard;
  printStopInstructions(ctx, noKeyboard, false);
  EXPECT_EQ(noKeyboard.transcript(),
            "Delete the StopNow file to stop evolving.\n");
}

class SetUpTest : public ::testing::Test {
 protected:
  // The soup directory is named but not made, so a test that needs it to exist beforehand creates
  // it itself.
  void SetUp() override {
    Settings& s = ctx_.settings;
    s.soupdir = dir_.file("soup");
    s.deletefile = dir_.file("DeleteMe");
    s.testwarrior = dir_.file("test.red");
    s.tempbase = dir_.file("qltemp");
    s.maxpmlen = s.maxlen;
  }

  // May be called several times in one test; the console then gathers the lines of all the calls.
  bool setUpNow() { return setUp(ctx_, console_, clock_, random_); }

  TempDir dir_;
  Context ctx_;
  FakeConsole console_;
  FakeClock clock_{1000.0};
  ScriptedRandom random_;
};

TEST_F(SetUpTest, CreatesAMissingSoupDirectoryAndSaysSo) {
  EXPECT_TRUE(setUpNow());
  EXPECT_EQ(console_.transcript(),
            "Creating " + dir_.file("soup") + " directory\n");
  EXPECT_TRUE(std::filesystem::is_directory(dir_.file("soup")));
  // An empty directory shows that the second probe, made after the creation, was deleted again.
  EXPECT_TRUE(std::filesystem::is_empty(dir_.file("soup")));
}

TEST_F(SetUpTest, UsesAnExistingSoupDirectorySilentlyAndLeavesNoProbe) {
  std::filesystem::create_directory(dir_.file("soup"));
  spit(dir_.file("soup") + "/01_01.red", "keep");
  EXPECT_TRUE(setUpNow());
  EXPECT_EQ(console_.transcript(), "");
  EXPECT_FALSE(std::filesystem::exists(dir_.file("soup") + "/testdir.tmp"));
  EXPECT_EQ(slurp(dir_.file("soup") + "/01_01.red"), "keep");
}

TEST_F(SetUpTest, ASoupDirectoryThatCannotBeMadeIsTheGeneralErrorStop) {
  // A plain file as parent makes both the probe and the creation fail, whatever rights the user
  // has.
  spit(dir_.file("plain"), "a file, not a directory");
  ctx_.settings.soupdir = dir_.file("plain") + "/soup";
  try {
    setUpNow();
    ADD_FAILURE() << "no error stop";
  } catch (const GeneralError& error) {
    // The line under the message names the folder and the system's reason.
    EXPECT_EQ(errorDetail(error.file, error.reason),
              "Could not create the folder " + ctx_.settings.soupdir +
                  ": Not a directory");
  }
  // The line is printed before the attempt, so it stands even though the creation failed.
  EXPECT_EQ(console_.transcript(),
            "Creating " + ctx_.settings.soupdir + " directory\n");
}

TEST_F(SetUpTest, WritesTheTestWarriorOnlyWhenTestingNewWarriors) {
  std::filesystem::create_directory(dir_.file("soup"));
  ctx_.settings.testnew = 0;
  EXPECT_TRUE(setUpNow());
  EXPECT_FALSE(std::filesystem::exists(dir_.file("test.red")));

  ctx_.settings.testnew = 1;
  EXPECT_TRUE(setUpNow());
  EXPECT_EQ(console_.transcript(),
            "Creating test warrior in " + dir_.file("test.red") + "\n");
  EXPECT_EQ(
      slurp(dir_.file("test.red")),
      ";redcode\r\n;name test warrior\r\n;assert 1\r\njmp 0\r\nend 0\r\n");

  // Any readable file counts as the test warrior. The transcript still holds just the one line
  // from the run before, so nothing was written this time.
  spit(dir_.file("test.red"), "whatever it holds");
  EXPECT_TRUE(setUpNow());
  EXPECT_EQ(slurp(dir_.file("test.red")), "whatever it holds");
  EXPECT_EQ(console_.transcript(),
            "Creating test warrior in " + dir_.file("test.red") + "\n");
}

TEST_F(SetUpTest, ATestWarriorThatCannotBeWrittenIsTheGeneralErrorStop) {
  std::filesystem::create_directory(dir_.file("soup"));
  spit(dir_.file("plain"), "");
  ctx_.settings.testnew = 1;
  // The path can be neither read nor written, so the FileError of the write must come out as a
  // GeneralError.
  ctx_.settings.testwarrior = dir_.file("plain") + "/test.red";
  EXPECT_THROW(setUpNow(), GeneralError);
}

TEST_F(SetUpTest, WarmsUpTheRandomSourceByTheClock) {
  std::filesystem::create_directory(dir_.file("soup"));
  // The third and fourth times lie at 3/2 pi and 1/2 pi, where the sine is -1 and 1: they give the
  // extremes of 100 and 300 draws, and 0.0 gives 200.
  for (const double t : {0.0, 1000.0, 4.71238898, 1.57079633, 86399.5}) {
    ScriptedRandom random;
    FakeClock clock(t);
    ASSERT_TRUE(setUp(ctx_, console_, clock, random));
    // Equality also shows that no other step of setUp draws from the source.
    EXPECT_EQ(random.draws(),
              static_cast<std::size_t>(std::floor(100 * (2 + std::sin(t)))))
        << t;
    EXPECT_GE(random.draws(), 100u);
    EXPECT_LE(random.draws(), 300u);
  }
}

TEST_F(SetUpTest, ComputesTheDerivedValuesAndResetsTheCursor) {
  ctx_.settings.xsize = 120;
  ctx_.settings.ysize = 30;
  ctx_.settings.displaysoup = 1;
  // Set away from (1, 1) so that the reset can be seen.
  ctx_.cursorX = 7;
  ctx_.cursorY = 3;
  ASSERT_TRUE(setUpNow());
  EXPECT_EQ(ctx_.statusRow, 33);
  EXPECT_EQ(ctx_.statusColumn, 36);
  EXPECT_EQ(ctx_.xdigits, 3);
  EXPECT_EQ(ctx_.ydigits, 2);
  // 3 digits for 120, 2 for 30 and one separator make 6.
  EXPECT_EQ(ctx_.stemLength, 6);
  EXPECT_EQ(ctx_.instructionCount, 30);
  EXPECT_EQ(ctx_.modifierCount, 9);
  EXPECT_EQ(ctx_.aModeCount, 8);
  EXPECT_EQ(ctx_.bModeCount, 8);
  EXPECT_EQ(ctx_.battlecmd, "pmars -b -s 80 -p 80 -c 800 -r 100 -l 5 -d 5 ");
  EXPECT_EQ(ctx_.scoreFile, dir_.file("qltemp") + ".sco");
  EXPECT_FALSE(ctx_.displayCache.empty());
  EXPECT_EQ(ctx_.cursorX, 1);
  EXPECT_EQ(ctx_.cursorY, 1);
}

TEST_F(SetUpTest, APresentStopFileRefusesTheStartAndIsLeftAlone) {
  std::filesystem::create_directory(dir_.file("soup"));
  spit(dir_.file("DeleteMe"), "left by an earlier run\r\n");
  // The stop file is looked for last, so the soup directory has been probed by then; it must be
  // empty again.
  EXPECT_FALSE(setUpNow());
  EXPECT_EQ(console_.transcript(),
            dir_.file("DeleteMe") + " exists, not running.\n");
  EXPECT_EQ(slurp(dir_.file("DeleteMe")), "left by an earlier run\r\n");
  EXPECT_TRUE(std::filesystem::is_empty(dir_.file("soup")));
}

TEST(PauseTest, LastsThreeToFourSecondsOnTheClock) {
  // The starts lie on both sides of a half second, where the rounding turns. From 100.49 the start
  // counts as 100 and the pause ends once the clock rounds to 104, near 103.5, hardly more than 3
  // seconds later.
  for (const double start : {100.0, 100.4, 100.49, 100.5, 100.9}) {
    FakeClock clock(start);
    EXPECT_TRUE(pauseBeforeStart(clock));
    const double waited = clock.secondsSinceMidnight() - start;
    EXPECT_GE(waited, 3.0) << start;
    // The tenth above 4 leaves room for the last 50 ms poll.
    EXPECT_LE(waited, 4.1) << start;
    EXPECT_GE(clock.sleeps(), 3) << "sleeps between polls";
  }
}

// A clock that wraps at midnight, as the time of day does.
class MidnightClock final : public Clock {
 public:
  // now_ itself runs on past midnight and only the reading wraps, so elapsedSince stays right
  // across the change of day.
  explicit MidnightClock(double now) : now_(now) {}
  double secondsSinceMidnight() override { return std::fmod(now_, 86400.0); }
  std::int64_t nowMicros() override { return std::llround(now_ * 1e6); }
  void sleepMilliseconds(int ms) override { now_ += ms / 1000.0; }
  double elapsedSince(double start) const { return now_ - start; }

 private:
  double now_;
};

TEST(PauseTest, EndsAlsoWhenMidnightPasses) {
  // The start rounds to 86399, and 86402 is never passed before the wrap. The first reading after
  // midnight is smaller, so the count restarts from 0 and ends near 3.5: 1.3 + 3.5 = 4.8 seconds
  // in all.
  MidnightClock clock(86398.7);
  EXPECT_TRUE(pauseBeforeStart(clock));
  EXPECT_GE(clock.elapsedSince(86398.7), 3.0);
  EXPECT_LE(clock.elapsedSince(86398.7), 5.0);
}

TEST(PauseTest, AnInterruptEndsItAtOnce) {
  FakeClock clock(100.0);
  simulateInterrupt();
  EXPECT_FALSE(pauseBeforeStart(clock));
  // The interrupt count outlives the test, and left standing it would end later pauses at once.
  clearInterrupts();
  // The interrupt is looked at before the first sleep, so the clock has not moved.
  EXPECT_LT(clock.secondsSinceMidnight(), 100.1);
}

TEST(DirectoryLockTest, OneHolderPerDirectory) {
  TempDir dir;
  {
    DirectoryLock first;
    EXPECT_TRUE(first.acquire(dir.path()));
    // Asking again for a directory already held succeeds, while another lock object is refused
    // even within the same process.
    EXPECT_TRUE(first.acquire(dir.path()));
    DirectoryLock second;
    EXPECT_FALSE(second.acquire(dir.path()));
  }
  // The end of the block destroyed the first holder, which freed the directory.
  DirectoryLock again;
  EXPECT_TRUE(again.acquire(dir.path()));
  // The lock is still held here, so holding it leaves no file in the directory.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(DirectoryLockTest, AMissingDirectoryCannotBeLocked) {
  TempDir dir;
  DirectoryLock lock;
  // A failed lock is reported by the return value, not by an exception.
  EXPECT_FALSE(lock.acquire(dir.file("missing")));
}

}  // namespace
}  // namespace quillora
