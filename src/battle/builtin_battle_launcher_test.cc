#include "battle/builtin_battle_launcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/process_battle_set.h"
#include "platform/program_listing.h"
#include "platform/system_clock.h"
#include "soup/written_behind_cells.h"
#include "testing/fake_clock.h"
#include "testing/pmars_oracle.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

// pmars in the launcher's place: every battle it is given has ended at
// once with this text.
class StandInLauncher final : public BattleLauncher {
 public:
  class Ended final : public RunningBattle {
   public:
    std::vector<int> descriptors() const override { return {}; }
    bool advance() override { return true; }
    void kill() override {}
    BattleRun finish() override { return {"pmars fought it\n", "", "pmars"}; }
  };
  std::unique_ptr<RunningBattle> launch(int, BattleKind, const std::string&,
                                        const std::string& second) override {
    given.push_back(second);
    return std::make_unique<Ended>();
  }
  std::vector<std::string> given;
};

const std::vector<std::string> kLongBattle = {
    "-b", "-s",  "8000", "-p", "8000", "-c", "100000000",
    "-r", "100", "-l",   "5",  "-d",   "5"};

class BuiltinLauncherTest : public ::testing::Test {
 protected:
  std::unique_ptr<BuiltinBattleLauncher> launcher(
      const std::vector<std::string>& evolution) {
    auto standIn = std::make_unique<StandInLauncher>();
    standIn_ = standIn.get();
    mars::BattleOptions assembly;
    assembly.coresize = 8000;
    assembly.maxLength = 5;
    return std::make_unique<BuiltinBattleLauncher>(
        BuiltinBattleLauncher::Commands{evolution, evolution}, "pmars",
        std::make_unique<WarriorLoader>(std::make_unique<ExecProgramListing>(),
                                        kInstalledPmars, assembly),
        std::move(standIn), [this] { return ++seeds_; });
  }

  TempDir dir_;
  const std::string imp_ = [this] {
    spit(dir_.file("imp.red"), ";redcode\n;name Imp\nmov.i $0, $1\nend\n");
    return dir_.file("imp.red");
  }();
  StandInLauncher* standIn_ = nullptr;
  std::uint64_t seeds_ = 0;
};

// Its score text is what pmars -b prints; without -f each battle draws a
// seed of positions as it is launched, with -f none.
TEST_F(BuiltinLauncherTest, TheScoreTextIsPmarsBriefOutput) {
  spit(dir_.file("dwarf.red"),
       ";redcode\n;name Dwarf\n;author A. K. Dewdney\nadd #4, 3\n"
       "mov 2, @2\njmp -2\ndat #0, #0\nend\n");
  for (const bool fixed : {true, false}) {
    std::vector<std::string> args = {"-b", "-s", "8000", "-r", "20",
                                     "-l", "5",  "-d",   "5"};
    if (fixed) args.push_back("-f");
    const auto own = launcher(args);
    seeds_ = 0;
    ProcessBattleSet battles({}, *own, 60);
    battles.startBenchmark(0, dir_.file("dwarf.red"), imp_);
    const std::optional<FinishedBattle> done = battles.waitForFinished();
    ASSERT_TRUE(done && done->benchmarkOutput);
    if (fixed) {
      std::vector<std::string> pmars = args;
      pmars.push_back(dir_.file("dwarf.red"));
      pmars.push_back(imp_);
      EXPECT_EQ(*done->benchmarkOutput, runPmars(pmars).output);
    }
    EXPECT_EQ(seeds_, fixed ? 0u : 1u);
    EXPECT_EQ(own->fallbacks(), 0);
  }
}

// A battle past its time limit (here on a clock that is moved, so without a
// real second's wait) is cancelled by the flag its thread polls, and so is
// one aborted; the slot takes its next battle.
TEST_F(BuiltinLauncherTest, ALongBattleIsCancelledAtTheTimeLimitAndOnAbort) {
  const auto own = launcher(kLongBattle);
  FakeClock clock;
  ProcessBattleSet battles({}, *own, 30, &clock);
  battles.start(0, imp_, imp_);
  battles.start(1, imp_, imp_);
  clock.advanceMicros(31'000'000);
  const std::optional<FinishedBattle> done = battles.waitForFinished();
  ASSERT_TRUE(done);
  EXPECT_TRUE(done->failure.timedOut);
  EXPECT_FALSE(done->scores);
  EXPECT_EQ(done->failure.commandLine.substr(0, 9), "pmars -b ");
  battles.abortAll();
  EXPECT_EQ(battles.inFlight(), 0);
  battles.start(0, imp_, imp_);
  battles.start(1, imp_, imp_);
  SystemClock realClock;
  const std::int64_t start = realClock.nowMicros();
  battles.abortAll();
  EXPECT_LT(std::chrono::microseconds(realClock.nowMicros() - start),
            std::chrono::seconds(5));
}

// A warrior it has no program for (a PIN), or a battle pmars would refuse
// (a warrior longer than -l), goes to pmars.
TEST_F(BuiltinLauncherTest, WhatItCannotFightAsPmarsWouldGoesToPmars) {
  spit(dir_.file("pin.red"), ";redcode\n;name P\npin 3\nmov 0, 1\nend\n");
  spit(dir_.file("long.red"), ";redcode\n;name L\nfor 6\nmov 0, 1\nrof\nend\n");
  const auto own = launcher({"-b", "-s", "8000", "-l", "5", "-d", "5"});
  ProcessBattleSet battles({}, *own, 60);
  for (const char* name : {"pin.red", "long.red", "missing.red"}) {
    SCOPED_TRACE(name);
    battles.startBenchmark(0, imp_, dir_.file(name));
    const std::optional<FinishedBattle> done = battles.waitForFinished();
    ASSERT_TRUE(done);
    EXPECT_EQ(done->benchmarkOutput, "pmars fought it\n");
  }
  EXPECT_EQ(own->fallbacks(), 3);
  EXPECT_EQ(standIn_->given.size(), 3u);
}

// A run that lends its cells has its warriors fought as the cells hold
// them: one in the program's cell format before its file is written; one
// that pmars must list, or that goes to pmars, once its file has landed.
TEST_F(BuiltinLauncherTest, LentCellsGiveTheWarriorsAndLandForPmars) {
  const std::vector<std::string> args = {"-b", "-s", "8000", "-r", "20",
                                         "-l", "5",  "-d",   "5",  "-f"};
  const auto own = launcher(args);
  WrittenBehindCells cells({}, dir_.file("landing.tmp"));
  ASSERT_TRUE(own->readWarriorsFrom(&cells));
  const std::string cell = dir_.file("01_01.red");
  const std::string cellText =
      ";redcode\r\n;name 01_01.red\r\n;author anonymous\r\n"
      ";strategy Evolved by Quillora 1.1a\r\n;origin 01_01.red\r\n"
      ";parent random\r\n;generation 0\r\n;assert 1\r\n"
      "add.ab #    4 , $    3\r\nmov.i  $    2 , @    2\r\n"
      "jmp.b  $   -2 , $    0\r\ndat.f  #    0 , #    0\r\nend 0\r\n"
      ";species 01_01.red\r\n";
  const std::string dwarf = dir_.file("dwarf.red");
  const std::string dwarfText =
      ";redcode\n;name Dwarf\n;author A. K. Dewdney\nadd #4, 3\n"
      "mov 2, @2\njmp -2\ndat #0, #0\nend\n";
  const std::string pin = dir_.file("pin.red");
  const std::string pinText = ";redcode\n;name P\npin 3\nmov 0, 1\nend\n";
  spit(pin, "an old text\n");
  cells.replace(cell, cellText);
  cells.replace(dwarf, dwarfText);
  cells.replace(pin, pinText);
  ProcessBattleSet battles({}, *own, 60);

  battles.startBenchmark(0, cell, imp_);
  std::optional<FinishedBattle> done = battles.waitForFinished();
  ASSERT_TRUE(done && done->benchmarkOutput);
  EXPECT_FALSE(std::filesystem::exists(cell));
  spit(dir_.file("as-written.red"), cellText);
  std::vector<std::string> pmars = args;
  pmars.push_back(dir_.file("as-written.red"));
  pmars.push_back(imp_);
  EXPECT_EQ(*done->benchmarkOutput, runPmars(pmars).output);

  battles.startBenchmark(0, dwarf, imp_);
  done = battles.waitForFinished();
  ASSERT_TRUE(done && done->benchmarkOutput);
  pmars[pmars.size() - 2] = dwarf;
  EXPECT_EQ(*done->benchmarkOutput, runPmars(pmars).output);
  EXPECT_EQ(slurp(dwarf), dwarfText);
  EXPECT_EQ(own->fallbacks(), 0);

  battles.startBenchmark(0, dwarf, pin);
  done = battles.waitForFinished();
  ASSERT_TRUE(done);
  EXPECT_EQ(done->benchmarkOutput, "pmars fought it\n");
  EXPECT_EQ(slurp(pin), pinText);

  // Given back, it reads the files again.
  ASSERT_TRUE(own->readWarriorsFrom(nullptr));
  spit(cell, ";redcode\n;name D\nfor 6\nmov 0, 1\nrof\nend\n");
  battles.startBenchmark(0, cell, imp_);
  done = battles.waitForFinished();
  ASSERT_TRUE(done);
  EXPECT_EQ(done->benchmarkOutput, "pmars fought it\n");
}

}  // namespace
}  // namespace quillora
