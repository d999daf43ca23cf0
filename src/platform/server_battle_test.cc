/*
 * Checks the retry rules of a battle first on a fake server, whose handler decides the reply to
 * each request, then on real child processes. The fake's counts of requests and ends show how many
 * tries were made and whether each failed one ended its server. The real processes show that a
 * killed or hung server leaves no process behind and that a replacement can finish the battle.
 * Most battles are driven by runToEnd(), which stands in for the program's own polling loop.
 */
#include "platform/server_battle.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "base/errors.h"
#include "platform/fork_server_process.h"
#include "testing/fake_simulator_server.h"
#include "testing/process_table.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

using Progress = SimulatorServer::Progress;

const std::vector<std::string> kBattle = {"-b", "a.red", "b.red"};

// Waits on the battle's descriptors and advances it until it ends, at most
// a minute. Returns true iff it ended.
bool runToEnd(ServerBattle& battle) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  // A battle that ended in its constructor has no descriptors, so the loop is skipped and the
  // result is true.
  while (!battle.descriptors().empty()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::vector<pollfd> watched;
    // The descriptors are fetched anew in each round, because a second try may run on a new server
    // with another answer descriptor.
    for (const int fd : battle.descriptors())
      watched.push_back({fd, POLLIN, 0});
    ::poll(watched.data(), watched.size(), 100);
    battle.advance();
  }
  return true;
}

// One script of replies and what it must lead to. ends counts the failed tries, so an answer on
// the second try gives requests 2 and ends 1, while two failures give 2 and 2.
struct RetryCase {
  const char* name;
  std::vector<Progress> replies;  // one per request (kPending: it hangs)
  bool answered;
  int requests;
  int ends;
};

// A case is listed by its name, not by its bytes.
void PrintTo(const RetryCase& c, std::ostream* os) { *os << c.name; }

class ServerBattleRetry : public ::testing::TestWithParam<RetryCase> {};

TEST_P(ServerBattleRetry, ABrokenOrHungServerIsEndedAndTriedOnceMore) {
  const RetryCase& c = GetParam();
  FakeSimulatorServer server;
  server.setHandler(
      [&](const std::vector<std::string>&, SimulatorAnswer& answer) {
        answer = {false, 0, "scores", ""};
        // The request being answered is already in requests(), so the first one reads index 0.
        // With two replies listed, a third request would make at() throw instead of passing
        // unnoticed.
        return c.replies.at(server.requests().size() - 1);
      });

  TryTimer timer;

  // A hung try costs 20 ms here, so even the case that hangs twice is over quickly.
  ServerBattle battle(server, timer, kBattle, 0.02);
  ASSERT_TRUE(runToEnd(battle));

  EXPECT_EQ(battle.answer().has_value(), c.answered);
  if (c.answered) {
    EXPECT_EQ(battle.answer()->output, "scores");
  }
  // The second request must repeat the arguments unchanged, which a moved-from arguments_ would
  // not do.
  EXPECT_EQ(server.requests(),
            std::vector<std::vector<std::string>>(c.requests, kBattle));
  EXPECT_EQ(server.ends(), c.ends);
}

INSTANTIATE_TEST_SUITE_P(
    Replies, ServerBattleRetry,
    ::testing::Values(
        RetryCase{"AnsweredAtOnce", {Progress::kAnswered}, true, 1, 0},
        RetryCase{"BrokenThenAnswered",
                  {Progress::kBroken, Progress::kAnswered},
                  true,
                  2,
                  1},
        RetryCase{
            "BrokenTwice", {Progress::kBroken, Progress::kBroken}, false, 2, 2},
        RetryCase{"HungThenAnswered",
                  {Progress::kPending, Progress::kAnswered},
                  true,
                  2,
                  1},
        RetryCase{"HungTwice",
                  {Progress::kPending, Progress::kPending},
                  false,
                  2,
                  2}),
    [](const auto& test) { return std::string(test.param.name); });

// The battles of a slot share one timer: a limit that ran out after its
// battle was answered is no time-up for the next battle.
TEST(ServerBattle, TheNextBattleOnATimerStartsWithItsOwnTime) {
  FakeSimulatorServer server;
  server.setHandler(
      [&](const std::vector<std::string>&, SimulatorAnswer& answer) {
        answer = {false, 0, "scores", ""};
        // The first battle is answered and the second one hangs, so the second depends on the
        // timer alone.
        return server.requests().size() == 1 ? Progress::kAnswered
                                             : Progress::kPending;
      });
  TryTimer timer;
  {
    // The inner scope finishes this battle before the next one takes over the timer, which two
    // battles may not use at once.
    ServerBattle answered(server, timer, kBattle, 0.01);
    ASSERT_TRUE(runToEnd(answered));
    ASSERT_TRUE(answered.answer().has_value());
  }
  ::poll(nullptr, 0, 50);  // the first battle's limit runs out meanwhile

  ServerBattle hanging(server, timer, kBattle, 60);
  // An expiry left over from the 10 ms limit would be taken for this battle's own and cause a
  // resend, making three requests in all instead of two.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(hanging.advance());
  EXPECT_EQ(server.requests().size(), 2u);  // no second try
  hanging.kill();
}

// A server that could not fork the battle is tried once more; when the new
// one cannot either, the battle is the resource error that says so, not a
// battle without a score.
TEST(ServerBattle, AServerWithoutAProcessForTheBattleTwiceIsTheResourceError) {
  FakeSimulatorServer server(
      [](const std::vector<std::string>&, SimulatorAnswer&) {
        return Progress::kBroken;
      });
  server.setLackedResources(true);
  TryTimer timer;
  try {
    // Both tries break inside the constructor, so the error comes from there and no battle exists
    // to be run to its end.
    ServerBattle battle(server, timer, kBattle, 60);
    ADD_FAILURE() << "no error";
  } catch (const GeneralError& error) {
    EXPECT_EQ(error.file, "Could not start a process (fork) for a battle");
    EXPECT_EQ(error.reason,
              "the resident pmars found no process, pipe or memory file for "
              "it");
  }
  EXPECT_EQ(server.requests().size(), 2u);

  // A shortage on the first try alone must not surface: lackedResources() is consulted after the
  // second try has failed, and here that try is answered.
  FakeSimulatorServer recovers;
  recovers.setHandler(
      [&](const std::vector<std::string>&, SimulatorAnswer& answer) {
        answer = {false, 0, "scores", ""};
        recovers.setLackedResources(false);
        return recovers.requests().size() == 1 ? Progress::kBroken
                                               : Progress::kAnswered;
      });
  recovers.setLackedResources(true);
  ServerBattle battle(recovers, timer, kBattle, 60);
  ASSERT_TRUE(runToEnd(battle));
  EXPECT_TRUE(battle.answer().has_value());
}

// The single end comes from kill() itself; the battle's destructor has not run when the count is
// read, and it adds none later.
TEST(ServerBattle, KillEndsTheServerAndTheBattleHasNoAnswer) {
  FakeSimulatorServer server(
      [](const std::vector<std::string>&, SimulatorAnswer&) {
        return Progress::kPending;
      });
  TryTimer timer;
  ServerBattle battle(server, timer, kBattle, 60);
  EXPECT_FALSE(battle.descriptors().empty());
  battle.kill();
  EXPECT_TRUE(battle.descriptors().empty());
  EXPECT_FALSE(battle.answer().has_value());
  EXPECT_EQ(server.ends(), 1);
}

TEST(ServerBattle, ARealServerThatHangsIsEndedTwiceAndLeavesNothing) {
  TempDir dir;
  const std::string script = dir.file("hang.sh");
  // The shell starts a child and waits for it, so the group holds two processes. Ending the shell
  // alone would leave the sleep running, which the check of the group would notice.
  spit(script, "#!/bin/sh\nsleep 1000 &\nwait\n");
  ::chmod(script.c_str(), 0755);
  ForkServerProcess server(script, {});

  TryTimer timer;

  ServerBattle battle(server, timer, kBattle, 0.2);
  // Read before the battle is run on, since the second try starts another process and pid() would
  // no longer give the first one.
  const pid_t firstGroup = server.pid();
  ASSERT_TRUE(runToEnd(battle));

  EXPECT_FALSE(battle.answer().has_value());
  // After two hung tries no server is left, and pid() tells this with 0.
  EXPECT_EQ(server.pid(), 0);
  EXPECT_TRUE(groupEmptiesWithin(firstGroup, std::chrono::seconds(10)));
}

TEST(ServerBattle, OnlyAProgramWithTheServerModeAnswers) {
  TempDir dir;
  // As a pmars from before the server mode: its usage, and an end.
  const std::string older = dir.file("older.sh");
  spit(older, "#!/bin/sh\necho 'Unknown option' >&2\nexit 1\n");
  ::chmod(older.c_str(), 0755);
  // This script exits at once, so both tries break and the result is false long before the 10
  // seconds are over.
  ForkServerProcess olderServer(older, {"--fork-server"});
  ForkServerProcess server("/usr/local/bin/pmars");

  EXPECT_FALSE(serverAnswers(olderServer, {"-b"}, 10));
  // An answer of whatever content is enough: "-b" names no warriors, and the output is not looked
  // at.
  EXPECT_TRUE(serverAnswers(server, {"-b"}, 10));
}

TEST(ServerBattle, AServerKilledMidBattleIsReplacedAndTheBattleAnswered) {
  TempDir dir;
  spit(dir.file("imp.red"), ";name Imp\nmov 0, 1\nend\n");
  ForkServerProcess server("/usr/local/bin/pmars");
  // Two copies of an imp do not stop each other, so each round runs to its 800 cycles and is a
  // tie. A tie gives each side one point: 20000 rounds make the scores of 20000 and the result 0 0
  // 20000 expected below.
  const std::vector<std::string> arguments = {"-b",
                                              "-r",
                                              "20000",
                                              "-s",
                                              "80",
                                              "-c",
                                              "800",
                                              "-l",
                                              "5",
                                              "-d",
                                              "5",
                                              "-f",
                                              dir.file("imp.red"),
                                              dir.file("imp.red")};

  TryTimer timer;

  // With a limit of 60 seconds it is the death of the server, not the timer, that brings on the
  // second try.
  ServerBattle battle(server, timer, arguments, 60);
  const pid_t firstGroup = server.pid();
  ASSERT_EQ(::kill(firstGroup, SIGKILL), 0);
  ASSERT_TRUE(runToEnd(battle));

  ASSERT_TRUE(battle.answer().has_value());
  // The full totals show that the battle was run again from its start, with nothing lost or
  // counted twice.
  EXPECT_EQ(battle.answer()->output,
            "Imp by Anonymous scores 20000\nImp by Anonymous scores "
            "20000\nResults: 0 0 20000\n");
  EXPECT_NE(server.pid(), firstGroup);
  EXPECT_TRUE(groupEmptiesWithin(firstGroup, std::chrono::seconds(10)));
}

}  // namespace
}  // namespace quillora
