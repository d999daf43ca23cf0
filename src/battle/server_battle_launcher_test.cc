// The resident path against the shell path: the same battles through
// ShellBattleLauncher (the battle command line writing the score file) and
// ServerBattleLauncher (the argument list sent to the set-up's pmars fork
// server) leave the same score text and the same error output. And the
// launcher's own bookkeeping, with fake servers.
#include "battle/server_battle_launcher.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>
#include <string>
#include <vector>

#include "battle/battle_route.h"
#include "battle/battle_scores.h"
#include "battle/command_lines.h"
#include "battle/shell_battle_launcher.h"
#include "platform/deadline.h"
#include "platform/fork_server_process.h"
#include "platform/system_clock.h"
#include "platform/system_shell.h"
#include "testing/fake_simulator_server.h"
#include "testing/temp_dir.h"
#include "testing/test_warriors.h"

namespace quillora {
namespace {

using Progress = SimulatorServer::Progress;

// Waits on the run's descriptors until it ends (at most a minute) and
// returns what it left.
BattleRun finishRun(RunningBattle& run) {
  SystemClock clock;
  const Deadline end(clock, std::chrono::minutes(1));
  // No descriptors left is the sign that the run has ended. They are asked for anew in each round,
  // so a run may change them as it advances.
  while (!run.descriptors().empty() && !end.passed()) {
    std::vector<pollfd> watched;
    for (const int fd : run.descriptors()) watched.push_back({fd, POLLIN, 0});
    ::poll(watched.data(), watched.size(), 100);
    // Called whether poll saw input or just ran out its 100 ms, so the run also moves on while its
    // simulator is silent.
    run.advance();
  }
  // A run still open after the minute is killed first, so that finish is asked of an ended run and
  // the test fails on its result instead of hanging.
  if (!run.descriptors().empty()) run.kill();
  return run.finish();
}

// Without ;assert, so that pmars warns on its standard error.
constexpr const char* kPaper =
    ";redcode-94\n;name Paper\nspl 0, 0\nmov -1, 2\njmp -2, 0\nend\n";

// Writes a set of warriors into a directory of its own and fights a pair of them over both paths
// with the same options. Each fight makes new launchers and servers, so nothing carries over from
// one to the next but the score file's name.
class PathEquivalence : public ::testing::Test {
 protected:
  void SetUp() override {
    spit(dir_.file("imp.red"), kTinyImp);
    spit(dir_.file("stone.red"), kTinyStone);
    // The space in the name makes the shell path depend on its quoting, while the server path
    // sends the name as one argument.
    spit(dir_.file("paper one.red"), kPaper);
    spit(dir_.file("empty.red"), "");
    // An instruction that does not exist, so the warrior fails to assemble.
    spit(dir_.file("rejected.red"), ";redcode-94\nfrobnicate 1, 2\nend\n");
    spit(
        dir_.file("long.red"),
        ";redcode-94\n;name " + std::string(100000, 'L') + "\nmov 0, 1\nend\n");
    ctx_.settings.maxpmlen = 5;
    // Both launchers use slot 0, and on the shell path that slot writes the program's own score
    // file: this one, again for each fight.
    ctx_.scoreFile = dir_.file("qltemp.sco");
  }

  // The runs of one battle through both paths, with the battle command
  // made of options.
  std::pair<BattleRun, BattleRun> fightBoth(
      const std::vector<std::string>& options, const std::string& first,
      const std::string& second) {
    // The options are joined by single spaces for the shell to split again, so none of them may
    // hold a space itself. The paths follow the trailing space.
    ctx_.battlecmd = "pmars";
    for (const std::string& option : options) ctx_.battlecmd += " " + option;
    ctx_.battlecmd += " ";
    SystemShell shell;
    ShellBattleLauncher shellPath(ctx_, shell);
    ForkServerProcesses servers;
    // Both kinds get the same options, though the fights here are all evolution battles. The limit
    // of 60 seconds gives each try on the server 30.
    ServerBattleLauncher serverPath(servers, kSetUpSimulator, "pmars",
                                    {options, options}, {60, 60});
    const auto shellRun = shellPath.launch(0, BattleKind::kEvolution,
                                           dir_.file(first), dir_.file(second));
    // The shell's run is finished before the server's is launched, so the two never compete for
    // the processor or the warriors' files.
    BattleRun viaShell = finishRun(*shellRun);
    const auto serverRun = serverPath.launch(
        0, BattleKind::kEvolution, dir_.file(first), dir_.file(second));
    BattleRun viaServer = finishRun(*serverRun);
    return {viaShell, viaServer};
  }

  TempDir dir_;
  ProgramContext ctx_;
};

// Option and value are separate entries, as the server's argument list needs them. It is the same
// list that residentOptionsFor is expected to give below for a maxpmlen of 5.
const std::vector<std::string> kDefault = {"-b", "-s",  "80", "-p",  "80",
                                           "-c", "800", "-r", "100", "-l",
                                           "5",  "-d",  "5"};

// Takes options by value, so that kDefault itself stays as it is for the next case.
std::vector<std::string> with(std::vector<std::string> options,
                              const std::vector<std::string>& more) {
  options.insert(options.end(), more.begin(), more.end());
  return options;
}

// Four option sets times five pairs make 20 battles, each fought on both paths. Every set holds -f
// or -F: with random starting positions two runs of the same pair could score differently, and
// comparing their text would prove nothing.
TEST_F(PathEquivalence, TheSamePairsGiveTheSameScoreTextOnBothPaths) {
  struct Case {
    const char* name;
    std::vector<std::string> options;
  };
  const std::vector<Case> cases = {
      {"fixed series (double-fixed layout)", with(kDefault, {"-f"})},
      {"fixed position", with(kDefault, {"-F", "40"})},
      {"permutations, fixed series", with(kDefault, {"-P", "-f"})},
      {"permutations, fixed position", with(kDefault, {"-P", "-F", "33"})},
  };
  // Imp and stone, and paper and stone, meet in both orders, since the first warrior's place in
  // the command and in the output differs from the second's. The last pair names the same file
  // twice.
  const std::vector<std::pair<const char*, const char*>> pairs = {
      {"imp.red", "stone.red"},       {"stone.red", "imp.red"},
      {"paper one.red", "stone.red"}, {"stone.red", "paper one.red"},
      {"imp.red", "imp.red"},
  };
  for (const Case& c : cases) {
    for (const auto& [first, second] : pairs) {
      SCOPED_TRACE(std::string(c.name) + ": " + first + " vs " + second);
      const auto [viaShell, viaServer] = fightBoth(c.options, first, second);
      // Ends the test here when a text is missing, because the lines below dereference both.
      ASSERT_TRUE(viaShell.scoreText.has_value());
      ASSERT_TRUE(viaServer.scoreText.has_value());
      EXPECT_EQ(*viaServer.scoreText, *viaShell.scoreText);
      // Two equally useless texts would be equal as well; this shows that a real score was
      // compared.
      EXPECT_NE(viaShell.scoreText->find("scores "), std::string::npos);
      EXPECT_EQ(viaServer.errorOutput, viaShell.errorOutput);
    }
  }
}

// Three files that are no proper warriors, each as first and as second against the imp. What
// counts is that both paths fail or succeed alike, not which of the two happens.
TEST_F(PathEquivalence, HostileWarriorsGiveTheSameOutcomeOnBothPaths) {
  for (const char* hostile : {"empty.red", "rejected.red", "long.red"}) {
    for (const bool hostileFirst : {true, false}) {
      SCOPED_TRACE(std::string(hostile) +
                   (hostileFirst ? " first" : " second"));
      const auto [viaShell, viaServer] =
          hostileFirst ? fightBoth(with(kDefault, {"-f"}), hostile, "imp.red")
                       : fightBoth(with(kDefault, {"-f"}), "imp.red", hostile);
      // Compares the optionals themselves, so a text missing on both paths is a match and one
      // missing on a single path is not.
      EXPECT_EQ(viaServer.scoreText, viaShell.scoreText);
      // pmars aborts on the long line (its name buffer overflows); the shell
      // then adds "Aborted" of its own.
      EXPECT_TRUE(viaShell.errorOutput.starts_with(viaServer.errorOutput))
          << viaServer.errorOutput;
      // An empty string is a prefix of anything, so without this the check above would pass for a
      // server path that lost its error output.
      EXPECT_NE(viaServer.errorOutput, "");
      // The score reader has the last word on whether a battle counts; a missing text is read as
      // an empty one.
      EXPECT_EQ(runScoresOf(viaServer.scoreText.value_or(""), 100).has_value(),
                runScoresOf(viaShell.scoreText.value_or(""), 100).has_value());
    }
  }
}

// Launches in slots 0, 1 and 0 again. The third must find the server of the first, so two servers
// are made in all, and the one made first has two requests.
TEST(ServerBattleLauncher, EachSlotHasItsOwnServerKeptForItsNextBattles) {
  FakeSimulatorServers servers(
      kSetUpSimulator,
      [](const std::vector<std::string>&, SimulatorAnswer& answer) {
        answer = {false, 0, "A scores 1\nB scores 2\nResults: 0 0 1\n", "warn"};
        return Progress::kAnswered;
      });
  ServerBattleLauncher launcher(servers, kSetUpSimulator, "pmars",
                                {{"-b", "-r", "7"}, {}}, {60, 60});
  for (const int slot : {0, 1, 0}) {
    const auto run = launcher.launch(slot, BattleKind::kEvolution,
                                     "soup/01_01.red", "it's.red");
    const BattleRun done = finishRun(*run);
    EXPECT_EQ(done.scoreText, "A scores 1\nB scores 2\nResults: 0 0 1\n");
    EXPECT_EQ(done.errorOutput, "warn");
    // The quoted form of it's.red closes the quotes, adds an escaped apostrophe and opens them
    // again. The request checked below carries the bare name.
    EXPECT_EQ(done.commandLine,
              "pmars -b -r 7 'soup/01_01.red' 'it'\\''s.red'");
  }
  EXPECT_EQ(servers.programs(),
            std::vector<std::string>(2, std::string(kSetUpSimulator)));
  EXPECT_EQ(servers.made()[0]->requests().size(), 2u);
  EXPECT_EQ(servers.made()[1]->requests().front(),
            (std::vector<std::string>{"-b", "-r", "7", "soup/01_01.red",
                                      "it's.red"}));
}

// Each try meets a broken server. The run must still come to an end, and without a score text,
// instead of trying for ever.
TEST(ServerBattleLauncher, TwoBrokenServersLeaveNoScoreText) {
  FakeSimulatorServers servers(
      kSetUpSimulator, [](const std::vector<std::string>&, SimulatorAnswer&) {
        return Progress::kBroken;
      });
  ServerBattleLauncher launcher(servers, kSetUpSimulator, "pmars",
                                {{"-b"}, {"-b"}}, {60, 60});
  const auto run = launcher.launch(0, BattleKind::kEvolution, "a.red", "b.red");
  const BattleRun done = finishRun(*run);
  EXPECT_FALSE(done.scoreText.has_value());
  // One end for each of the two tries, both counted on the slot's single server.
  EXPECT_EQ(servers.made()[0]->ends(), 2);
}

TEST(ResidentOptionsFor, OnlyTheOrdinaryCommandOfASetUpSimulatorThatServes) {
  ProgramContext ctx;
  ctx.settings.maxpmlen = 5;
  ctx.battlecmd = buildBattleCommand(ctx.settings);
  // Leaves the answer untouched: that the server answers at all is enough for the probe.
  const auto answers = [](const std::vector<std::string>&, SimulatorAnswer&) {
    return Progress::kAnswered;
  };
  FakeSimulatorServers setUp(kSetUpSimulator, answers);
  // Its servers would answer, but the program is not the set-up's simulator, so the battles must
  // take the shell.
  FakeSimulatorServers elsewhere("/usr/games/pmars", answers);
  // An older pmars ends at once on --fork-server, as a broken server.
  FakeSimulatorServers noServerMode(kSetUpSimulator);
  const std::optional<ResidentOptions> options = residentOptionsFor(ctx, setUp);
  ASSERT_TRUE(options);
  EXPECT_EQ(setUp.made().size(), 1u);  // asked once
  // Both kinds of battle: the run's command and the benchmark's.
  EXPECT_EQ(options->evolution,
            (std::vector<std::string>{"-b", "-s", "80", "-p", "80", "-c", "800",
                                      "-r", "100", "-l", "5", "-d", "5"}));
  EXPECT_EQ(options->benchmark.front(), "-b");
  EXPECT_FALSE(residentOptionsFor(ctx, elsewhere));
  EXPECT_FALSE(residentOptionsFor(ctx, noServerMode));
  // One more option makes the command differ from the ordinary one. The same servers were accepted
  // above, so the refusal comes from the command alone.
  ctx.battlecmd += "-F 3 ";
  EXPECT_FALSE(residentOptionsFor(ctx, setUp));
}

}  // namespace
}  // namespace quillora
