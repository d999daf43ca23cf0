// The run loop on the resident path, with fake servers that break, hang or
// answer as each case says: a battle whose server fails once is fought
// again on a new one and the run goes on; one that fails twice is a battle
// without a score, which ends the run as on the shell path.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "battle/battle_route.h"
#include "battle/process_battle_set.h"
#include "battle/server_battle_launcher.h"
#include "control/evolution_run.h"
#include "platform/interrupts.h"
#include "platform/mersenne_random.h"
#include "testing/fake_console.h"
#include "testing/fake_simulator_server.h"
#include "testing/headless_run_settings.h"
#include "testing/recording_shell.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

namespace fs = std::filesystem;
using Progress = SimulatorServer::Progress;

constexpr const char* kScores =
    "A by x scores 120\nB by y scores 80\nResults: 1 0 0\n";
constexpr int kFights = 12;

// Ends the run after kFights children, as a deleted stop file does.
class FightCounter final : public RunObserver {
 public:
  void childBred(const BredChild&) override { ++children_; }
  bool stopRequested() override { return children_ >= kFights; }
  int children() const { return children_; }

 private:
  int children_ = 0;
};

struct FaultCase {
  const char* name;
  // What the server does with request n (from 0) of the run.
  Progress (*reply)(std::size_t n);
  RunEnd end;
  bool everyBattleScored;
};

// A case is listed by its name, not by its bytes.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class ResidentRun : public ::testing::TestWithParam<FaultCase> {
 protected:
  void SetUp() override {
    Settings& s = ctx_.settings;
    placeHeadlessRun(s, dir_, 6, 6);
    s.maxpmlen = s.maxlen;
    computeDerivedValues(ctx_);
  }
  void TearDown() override { clearInterrupts(); }

  TempDir dir_;
  Context ctx_;
};

TEST_P(ResidentRun, TheRunGoesOnAfterOneFailedTryAndStopsAfterTwo) {
  const FaultCase& c = GetParam();
  std::size_t requests = 0;
  FakeSimulatorServers servers(
      kSetUpSimulator,
      [&](const std::vector<std::string>&, SimulatorAnswer& answer) {
        answer = {false, 0, kScores, ""};
        return c.reply(requests++);
      });
  ServerBattleLauncher launcher(servers, kSetUpSimulator, "pmars",
                                {{"-b", "-r", "100"}, {}}, {0.2, 0.2});
  FakeConsole console(25, 80);
  RecordingShell shell;
  MersenneRandom random;
  random.seed(7);
  FightCounter counter;
  ProcessBattleSet battles(ctx_.settings, launcher, 0.2);
  RunOptions options;
  options.observer = &counter;

  const RunOutcome outcome =
      evolutionRun(ctx_, console, random, battles, options);

  EXPECT_EQ(outcome.end, c.end);
  EXPECT_EQ(counter.children() == kFights, c.everyBattleScored);
  EXPECT_TRUE(shell.commands().empty());  // no battle took the shell
  if (c.end == RunEnd::kHalted) {
    ASSERT_TRUE(outcome.failure.has_value());
    EXPECT_EQ(outcome.failure->commandLine.rfind("pmars -b -r 100 '", 0), 0u)
        << outcome.failure->commandLine;
    EXPECT_FALSE(fs::exists(ctx_.settings.deletefile));  // halted
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ResidentRun,
    ::testing::Values(FaultCase{"EveryThirdServerBreaksOnce",
                                [](std::size_t n) {
                                  return n % 3 == 1 ? Progress::kBroken
                                                    : Progress::kAnswered;
                                },
                                RunEnd::kStopFileGone, true},
                      FaultCase{"EveryThirdServerHangsOnce",
                                [](std::size_t n) {
                                  return n % 3 == 1 ? Progress::kPending
                                                    : Progress::kAnswered;
                                },
                                RunEnd::kStopFileGone, true},
                      FaultCase{"TheFifthBattleFailsTwice",
                                [](std::size_t n) {
                                  return n == 4 || n == 5 ? Progress::kBroken
                                                          : Progress::kAnswered;
                                },
                                RunEnd::kHalted, false}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace quillora
