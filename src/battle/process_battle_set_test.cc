#include "battle/process_battle_set.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "base/text_file.h"
#include "battle/command_lines.h"
#include "battle/shell_battle_launcher.h"
#include "platform/deadline.h"
#include "platform/interrupts.h"
#include "platform/system_clock.h"
#include "platform/system_shell.h"
#include "testing/fake_clock.h"
#include "testing/process_liveness.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::seconds;

// A simulator that stands in for pmars: it marks that it has started,
// waits until a file named after its first warrior appears, then prints
// scores that say which warrior was named first.
constexpr const char* kWaitingSimulator = R"(#!/bin/sh
dir=$(dirname "$0")
eval first=\${$(($# - 1))}
eval second=\${$#}
touch "$dir/started-$first"
while [ ! -e "$dir/go-$first" ]; do sleep 0.01; done
echo "$first by x scores 30"
echo "$second by y scores 90"
echo "Results: 1 2 3"
)";

// A simulator that never ends: it ignores every signal it can, leaves a
// child of its own running, and writes both ids into "pids".
constexpr const char* kHungSimulator = R"(#!/bin/sh
trap '' INT TERM HUP
dir=$(dirname "$0")
sleep 1000 &
echo $$ > "$dir/pids.tmp"
echo $! >> "$dir/pids.tmp"
mv "$dir/pids.tmp" "$dir/pids"
while :; do sleep 1; done
)";

class ProcessBattleSetTest : public ::testing::Test {
 protected:
  // Installs the script as the simulator and derives the command from the settings as they are
  // now; a test that changes a setting later has to build battlecmd again. maxpmlen is set by hand
  // because no validation runs here.
  void useSimulator(const std::string& script) {
    const std::string path = dir_.file("pmars");
    spit(path, script);
    fs::permissions(path, fs::perms::owner_all);
    ctx_.settings.pmars = path;
    ctx_.settings.maxpmlen = 5;
    ctx_.settings.tempbase = dir_.file("qltemp");
    ctx_.battlecmd = buildBattleCommand(ctx_.settings);
    ctx_.scoreFile = dir_.file("qltemp.sco");
  }

  // Waits for a file the simulator makes; false after ten seconds.
  bool waitForFile(const std::string& name) {
    SystemClock clock;
    const Deadline end(clock, seconds(10));
    while (!fs::exists(dir_.file(name))) {
      if (end.passed()) return false;
      std::this_thread::sleep_for(milliseconds(5));
    }
    return true;
  }

  TempDir dir_;
  ProgramContext ctx_;
  SystemShell shell_;
};

TEST_F(ProcessBattleSetTest, BattlesRunSideBySideAndAreReportedAsTheyFinish) {
  useSimulator(kWaitingSimulator);
  ShellBattleLauncher launcher(ctx_, shell_);
  ProcessBattleSet battles(ctx_.settings, launcher, 60);
  battles.start(0, "a", "b");
  battles.start(1, "c", "d");
  battles.start(2, "e", "f");
  EXPECT_EQ(battles.inFlight(), 3);
  // No "go-" file exists yet, so all three scripts are waiting at this point. Battles run one
  // after another would never get past the first.
  for (const char* first : {"a", "c", "e"}) {
    ASSERT_TRUE(waitForFile(std::string("started-") + first)) << first;
  }
  // The last started is let go first, then the first.
  for (const auto& [first, slot] :
       {std::pair{"e", 2}, std::pair{"a", 0}, std::pair{"c", 1}}) {
    // Only this battle can end now, so the next report must carry its slot. The order 2, 0, 1
    // differs from the order of starting.
    spit(dir_.file(std::string("go-") + first), "");
    const std::optional<FinishedBattle> done = battles.waitForFinished();
    ASSERT_TRUE(done);
    EXPECT_EQ(done->slot, slot);
    ASSERT_TRUE(done->scores) << done->failure.output;
    // The script gives 30 to the warrior named first and 90 to the second, so exchanged scores
    // would show.
    EXPECT_EQ(done->scores->firstScore, 30);
    EXPECT_EQ(done->scores->secondScore, 90);
  }
  EXPECT_EQ(battles.inFlight(), 0);
  // Each slot wrote its own score file; slot 0 the program's own.
  EXPECT_TRUE(fs::exists(ctx_.scoreFile));
  EXPECT_TRUE(fs::exists(dir_.file("qltemp.1.sco")));
  EXPECT_TRUE(fs::exists(dir_.file("qltemp.2.sco")));
}

TEST_F(ProcessBattleSetTest, DoubleFixedFightsTheSwappedRunInTheSameSlot) {
  useSimulator(kWaitingSimulator);
  ctx_.settings.doublefixed = 1;
  ctx_.settings.rounds = 100;
  // Built again because doublefixed adds -f to the command.
  ctx_.battlecmd = buildBattleCommand(ctx_.settings);
  // Both files are there beforehand: the first run waits for "go-a", the swapped one for "go-b".
  for (const char* first : {"a", "b"}) {
    spit(dir_.file(std::string("go-") + first), "");
  }
  ShellBattleLauncher launcher(ctx_, shell_);
  ProcessBattleSet battles(ctx_.settings, launcher, 60);
  battles.start(3, "a", "b");
  const std::optional<FinishedBattle> done = battles.waitForFinished();
  ASSERT_TRUE(done);
  EXPECT_EQ(done->slot, 3);
  ASSERT_TRUE(done->scores);
  // a scored 30 as first and 90 as second: 60 on average; so did b.
  EXPECT_EQ(done->scores->firstScore, 60);
  EXPECT_EQ(done->scores->secondScore, 60);
  // The swapped run has written over the file of the first, so b is now the warrior on the first
  // line.
  EXPECT_EQ(slurp(dir_.file("qltemp.3.sco")).substr(0, 15), "b by x scores 3");
}

// The deadlines are the clock's: the hung run is ended once its time has
// passed on the clock, without a real second's wait. The clock moves past
// the evolution battle's limit, within the benchmark battle's, of the same
// set: each kind keeps its own.
TEST_F(ProcessBattleSetTest, AHungSimulatorIsKilledWithItsGroupAtTheTimeLimit) {
  useSimulator(kHungSimulator);
  ShellBattleLauncher launcher(ctx_, shell_);
  FakeClock clock;
  ProcessBattleSet battles(ctx_.settings, launcher, BattleTimeLimits{60, 600},
                           &clock);
  battles.start(0, "a.red", "b.red");
  ASSERT_TRUE(waitForFile("pids"));
  const std::vector<pid_t> pids = pidsInFile(dir_.file("pids"));
  fs::remove(dir_.file("pids"));
  battles.startBenchmark(1, "a.red", "b.red");
  ASSERT_TRUE(waitForFile("pids"));
  const std::vector<pid_t> benchPids = pidsInFile(dir_.file("pids"));
  clock.advanceMicros(61'000'000);
  const std::optional<FinishedBattle> done = battles.waitForFinished();
  ASSERT_TRUE(done);
  EXPECT_EQ(done->slot, 0);
  EXPECT_FALSE(done->scores);
  EXPECT_TRUE(done->failure.timedOut);
  EXPECT_EQ(
      done->failure.commandLine,
      battleCommandLine(ctx_.battlecmd, "a.red", "b.red", ctx_.scoreFile));
  EXPECT_EQ(battles.inFlight(), 1);
  clock.advanceMicros(540'000'000);
  const std::optional<FinishedBattle> bench = battles.waitForFinished();
  ASSERT_TRUE(bench);
  EXPECT_EQ(bench->slot, 1);
  EXPECT_FALSE(bench->benchmarkOutput);
  EXPECT_TRUE(bench->failure.timedOut);
  EXPECT_EQ(waitUntilGone(benchPids, seconds(10)), std::vector<pid_t>());
  ASSERT_EQ(pids.size(), 2u);
  EXPECT_EQ(waitUntilGone(pids, seconds(10)), std::vector<pid_t>());
}

// A benchmark battle runs the benchmark's command, appending to the
// launcher's output file as key B's always did; its score text is what it
// added, and the whole file stays for its owner until the work files go.
TEST_F(ProcessBattleSetTest, ABenchmarkBattleReportsWhatItAppended) {
  useSimulator(kWaitingSimulator);
  for (const char* first : {"w", "v"}) {
    spit(dir_.file(std::string("go-") + first), "");
  }
  ShellBattleLauncher launcher(ctx_, shell_);
  ProcessBattleSet battles(ctx_.settings, launcher, 60);
  std::string all;
  for (const char* opponent : {"v", "w"}) {
    battles.startBenchmark(0, "w", opponent);
    const std::optional<FinishedBattle> done = battles.waitForFinished();
    ASSERT_TRUE(done);
    EXPECT_FALSE(done->scores);
    const std::string wanted = std::string("") + "w by x scores 30\n" +
                               opponent + " by y scores 90\nResults: 1 2 3\n";
    EXPECT_EQ(done->benchmarkOutput, wanted);
    all += wanted;
  }
  // The opponent's path is the last argument, as in B's command line.
  EXPECT_EQ(slurp(ctx_.settings.tempbase + ".out"), all);
  EXPECT_TRUE(battles.removeWorkFiles());
  EXPECT_FALSE(fs::exists(ctx_.settings.tempbase + ".out"));
}

TEST_F(ProcessBattleSetTest, WhatABrokenSimulatorPrintsIsKeptOnlyInPart) {
  // A megabyte on each of its outputs, and no scores.
  useSimulator(
      "#!/bin/sh\nhead -c 1000000 /dev/zero | tr '\\0' o\n"
      "head -c 1000000 /dev/zero | tr '\\0' e >&2\n");
  ShellBattleLauncher launcher(ctx_, shell_);
  ProcessBattleSet battles(ctx_.settings, launcher, 60);
  battles.start(0, "a.red", "b.red");
  const std::optional<FinishedBattle> done = battles.waitForFinished();
  ASSERT_TRUE(done);
  EXPECT_FALSE(done->scores);
  EXPECT_FALSE(done->failure.timedOut);
  // The million "o" of the standard output come first and fill the limit, so no "e" of the error
  // output is left.
  EXPECT_EQ(done->failure.output, std::string(kFailureOutputLimit, 'o'));

  // Replaces the script at the same path, so the launcher and the set can be used again.
  useSimulator("#!/bin/sh\necho 'cannot open the warriors' >&2\n");
  battles.start(1, "a.red", "b.red");
  const std::optional<FinishedBattle> quiet = battles.waitForFinished();
  ASSERT_TRUE(quiet);
  EXPECT_FALSE(quiet->scores);
  // Short error output is kept whole when there is no score text before it.
  EXPECT_EQ(quiet->failure.output, "cannot open the warriors\n");
}

TEST_F(ProcessBattleSetTest, WhatASimulatorLeavesRunningIsKilledAtItsEnd) {
  useSimulator(
      "#!/bin/sh\ndir=$(dirname \"$0\")\nsleep 1000 &\necho $! > "
      "\"$dir/pids\"\necho 'a scores 1'; echo 'b scores 2'; echo done\n");
  ShellBattleLauncher launcher(ctx_, shell_);
  ProcessBattleSet battles(ctx_.settings, launcher, 60);
  battles.start(0, "a.red", "b.red");
  const std::optional<FinishedBattle> done = battles.waitForFinished();
  ASSERT_TRUE(done);
  ASSERT_TRUE(done->scores);
  // The script ended normally and its scores count, yet the sleep it left behind must go too.
  // "pids" was written before the scores, so it needs no waiting.
  EXPECT_EQ(waitUntilGone(pidsInFile(dir_.file("pids")), seconds(10)),
            std::vector<pid_t>());
}

TEST_F(ProcessBattleSetTest, AbortingKillsEveryBattleInFlight) {
  useSimulator(kHungSimulator);
  std::vector<pid_t> pids;
  {
    ShellBattleLauncher launcher(ctx_, shell_);
    // With a limit of 600 seconds, only abortAll() can be what ends these battles within the test.
    ProcessBattleSet battles(ctx_.settings, launcher, 600);
    battles.start(0, "a.red", "b.red");
    ASSERT_TRUE(waitForFile("pids"));
    pids = pidsInFile(dir_.file("pids"));
    // Removed so that the next "pids" can only come from the second battle.
    fs::remove(dir_.file("pids"));
    battles.start(1, "a.red", "b.red");
    ASSERT_TRUE(waitForFile("pids"));
    for (const pid_t pid : pidsInFile(dir_.file("pids"))) pids.push_back(pid);
    battles.abortAll();
    EXPECT_EQ(battles.inFlight(), 0);
  }
  // Two ids from each of the two battles.
  ASSERT_EQ(pids.size(), 4u);
  EXPECT_EQ(waitUntilGone(pids, seconds(10)), std::vector<pid_t>());
}

// ctrl-c, SIGTERM and SIGHUP end the wait at once, however the simulator
// takes them; the battles are then killed by the caller.
TEST_F(ProcessBattleSetTest, SignalsEndTheWaitWhateverTheSimulatorDoes) {
  useSimulator(kHungSimulator);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    // A file left from the previous signal would make the sender fire before the new simulator has
    // set its traps.
    fs::remove(dir_.file("pids"));
    // The block runs in a child process, so the handlers and the interrupt count start afresh for
    // each signal. It exits with 0 only if the wait returned nothing, the battle was still in
    // flight, its processes went away after abortAll() and exactly one interrupt was counted.
    EXPECT_EXIT(
        {
          installInterruptHandlers();
          ShellBattleLauncher launcher(ctx_, shell_);
          ProcessBattleSet battles(ctx_.settings, launcher, 600);
          battles.start(0, "a.red", "b.red");
          std::thread sender([this, signal] {
            if (waitForFile("pids")) ::kill(::getpid(), signal);
          });
          const std::optional<FinishedBattle> done = battles.waitForFinished();
          sender.join();
          const bool waitEnded = !done && battles.inFlight() == 1;
          battles.abortAll();
          const bool gone =
              waitUntilGone(pidsInFile(dir_.file("pids")), seconds(10)).empty();
          std::_Exit(waitEnded && gone && interruptCount() == 1 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
  }
}

TEST_F(ProcessBattleSetTest, ABattleThatCannotStartHasNoScore) {
  useSimulator(kWaitingSimulator);
  SystemShell missing(dir_.file("no-shell-here"));
  ShellBattleLauncher launcher(ctx_, missing);
  ProcessBattleSet battles(ctx_.settings, launcher, 60);
  // A well-formed score from an earlier battle: were it read, this battle would seem to have
  // scores.
  spit(ctx_.scoreFile, "a scores 1\nb scores 2\nResults:\n");
  battles.start(0, "a", "b");
  // start() reports nothing about the failed launch; it comes out here, as a finished battle
  // without scores.
  const std::optional<FinishedBattle> done = battles.waitForFinished();
  ASSERT_TRUE(done);
  EXPECT_FALSE(done->scores);
  EXPECT_FALSE(fs::exists(ctx_.scoreFile)) << "an old score never counts";
}

}  // namespace
}  // namespace quillora
