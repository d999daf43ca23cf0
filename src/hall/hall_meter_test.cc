// The hall's measurement with the real pmars, on a resident simulator and
// through the shell, against a set large enough to be screened.
#include "hall/hall_meter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "battle/command_lines.h"
#include "platform/fork_server_process.h"
#include "platform/system_shell.h"
#include "settings/settings.h"
#include "testing/large_bench_set.h"
#include "testing/process_liveness.h"
#include "testing/temp_dir.h"
#include "tools/benchmark.h"

namespace quillora {
namespace {

namespace fs = std::filesystem;

class HallMeterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx_.settings.maxpmlen = 5;
    ctx_.settings.benchrounds = 40;
    ctx_.battlecmd = buildBattleCommand(ctx_.settings);
    makeLargeBenchSet(set_, first_);
    spit(warrior_,
         ";redcode\n;name Measured\nspl.a #0, $0\nmov.i $2, >-2\n"
         "djn.f $-1, >-3\ndat.f #0, #4\nend 1\n");
  }

  // What key B shows for the warrior with benchdir set to dir.
  float benchmarkScore(const std::string& dir) {
    Settings bench = ctx_.settings;
    bench.benchdir = dir;
    const std::optional<float> score =
        measureBenchmark(bench, shell_, warrior_, work_.file("b.out"));
    EXPECT_TRUE(score.has_value());
    return score.value_or(-1);
  }

  // servers: battles in flight on the simulator's path, 0 for one at a
  // time through the shell. battleTimeout: --battle-timeout.
  std::unique_ptr<HallMeter> meter(const std::string& dir, int servers = 1,
                                   double battleTimeout = 0,
                                   Simulator simulator = Simulator::kPmars) {
    const BattlePath path = battlePathFor(
        ctx_, servers > 0 ? &servers_ : nullptr, simulator, battleTimeout);
    EXPECT_EQ(path.resident.has_value(), servers > 0);
    EXPECT_EQ(path.builtin, servers > 0 && simulator == Simulator::kBuiltin);
    return makeHallMeter(ctx_, chooseHallYardstick(ctx_, dir), shell_, path,
                         std::max(1, servers), out_);
  }

  const std::string kNanotest = std::string(QUILLORA_SOURCE_DIR) + "/nanotest";
  TempDir work_;
  const std::string set_ = work_.file("set");
  const std::string first_ = work_.file("first");
  const std::string warrior_ = work_.file("measured.red");
  const std::string out_ = work_.file("meter.out");
  ProgramContext ctx_;
  SystemShell shell_;
  ForkServerProcesses servers_;
};

TEST_F(HallMeterTest, AWholeMeasurementIsWhatKeyBShowsOnEitherPath) {
  const float wanted = benchmarkScore(set_);
  for (const auto& [servers, simulator] :
       {std::pair{1, Simulator::kPmars}, std::pair{3, Simulator::kPmars},
        std::pair{0, Simulator::kShell}, std::pair{1, Simulator::kBuiltin},
        std::pair{4, Simulator::kBuiltin}}) {
    SCOPED_TRACE(std::to_string(servers) + " in flight, simulator " +
                 std::to_string(static_cast<int>(simulator)));
    const std::unique_ptr<HallMeter> m = meter(set_, servers, 0, simulator);
    for (const std::optional<float> entry :
         {std::optional<float>(), std::optional<float>(0)}) {
      const std::optional<HallMeasurement> got =
          m->measure(warrior_, "Measured", entry);
      ASSERT_TRUE(got.has_value());
      EXPECT_TRUE(got->whole);
      EXPECT_EQ(got->score, wanted);
    }
    EXPECT_FALSE(fs::exists(out_)) << "no work file stays";
  }
}

TEST_F(HallMeterTest, AWarriorThatCannotReachTheEntryScoreIsDroppedEarly) {
  const float firstGroup = benchmarkScore(first_);
  const float whole = benchmarkScore(set_);
  ASSERT_NE(firstGroup, whole) << "the fixture tells the two apart";
  const std::unique_ptr<HallMeter> m = meter(set_, 3);
  struct Case {
    float entryScore;
    bool wantWhole;
    float wantScore;
  };
  const Case cases[] = {
      // Out of all reach: dropped once the first group is met, with its
      // score against that group.
      {1000, false, firstGroup},
      // A warrior that would enter, or just tie the weakest, races through.
      {whole, true, whole},
      {whole - 40, true, whole},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entryScore);
    const std::optional<HallMeasurement> got =
        m->measure(warrior_, "Measured", c.entryScore);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->whole, c.wantWhole);
    EXPECT_EQ(got->score, c.wantScore);
  }
}

TEST_F(HallMeterTest, ARaceLearnsWhatEachOpponentGivesFromWholeMeasurements) {
  const float firstGroup = benchmarkScore(first_);
  const float whole = benchmarkScore(set_);
  // Just out of reach: its scores alone leave too wide a bound to tell.
  const float entry = whole + static_cast<float>(kScreenSlack) + 1;
  const std::unique_ptr<HallMeter> m = meter(set_, 2);
  std::optional<HallMeasurement> got = m->measure(warrior_, "Measured", entry);
  ASSERT_TRUE(got.has_value());
  EXPECT_TRUE(got->whole);
  EXPECT_EQ(got->score, whole);
  // Once warriors that met the whole set (here the same one) show what each
  // opponent gives, the same warrior is seen to fall short after the first
  // group.
  for (int i = 1; i < kLearnFrom; ++i) {
    ASSERT_TRUE(m->measure(warrior_, "Measured", std::nullopt));
  }
  got = m->measure(warrior_, "Measured", entry);
  ASSERT_TRUE(got.has_value());
  EXPECT_FALSE(got->whole);
  EXPECT_EQ(got->score, firstGroup);
  // One that would enter still meets the whole set.
  got = m->measure(warrior_, "Measured", whole);
  ASSERT_TRUE(got.has_value());
  EXPECT_TRUE(got->whole);
  EXPECT_EQ(got->score, whole);
}

TEST_F(HallMeterTest, ASmallSetIsAlwaysMeasuredWhole) {
  const std::unique_ptr<HallMeter> m = meter(kNanotest);
  const std::optional<HallMeasurement> got =
      m->measure(warrior_, "Measured", 300.0f);
  ASSERT_TRUE(got.has_value());
  EXPECT_TRUE(got->whole);
  EXPECT_EQ(got->score, benchmarkScore(kNanotest));
}

TEST_F(HallMeterTest, NoScoreOrACancelGivesNoMeasurement) {
  const std::unique_ptr<HallMeter> m = meter(set_, 2);
  EXPECT_FALSE(m->measure(warrior_, "Someone else", std::nullopt))
      << "no battle names the warrior";
  EXPECT_FALSE(m->measure(work_.file("missing.red"), "Measured", std::nullopt));
  m->cancel();
  EXPECT_FALSE(m->measure(warrior_, "Measured", std::nullopt));
}

// A pmars that never answers, with its own child: the hall's battle is
// ended at the time limit (--battle-timeout), with every process it
// started, and the meter goes on with the next warrior.
TEST_F(HallMeterTest, AHangingSimulatorEndsAtTheTimeLimit) {
  const std::string pmars = work_.file("pmars");
  spit(pmars, R"(#!/bin/sh
sleep 1000 &
echo $! >> "$(dirname "$0")/pids"
while :; do sleep 1; done
)");
  fs::permissions(pmars, fs::perms::owner_all);
  ctx_.settings.pmars = pmars;
  const std::unique_ptr<HallMeter> m = meter(kNanotest, 0, 0.2);
  for (int measurement = 0; measurement < 2; ++measurement) {
    EXPECT_FALSE(m->measure(warrior_, "Measured", std::nullopt));
  }
  const std::vector<pid_t> pids = pidsInFile(work_.file("pids"));
  EXPECT_EQ(pids.size(), 2u) << "one battle of each measurement ran";
  EXPECT_EQ(waitUntilGone(pids, std::chrono::seconds(10)),
            std::vector<pid_t>());
  EXPECT_FALSE(fs::exists(out_)) << "no work file stays";
}

}  // namespace
}  // namespace quillora
