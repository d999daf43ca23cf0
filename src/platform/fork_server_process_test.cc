// The real fork server (the set-up's pmars --fork-server) and stand-ins that
// misbehave, through ForkServerProcess: its answers, and that no process of
// it outlives its end, whatever went wrong.
#include "platform/fork_server_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/shell.h"
#include "platform/spawn_settings.h"
#include "platform/system_shell.h"
#include "testing/process_table.h"
#include "testing/temp_dir.h"
#include "testing/test_warriors.h"

extern char** environ;

namespace quillora {
namespace {

using Progress = SimulatorServer::Progress;
using std::chrono::milliseconds;

constexpr const char* kPmars = "/usr/local/bin/pmars";

std::vector<std::string> battle(const TempDir& dir, const char* rounds,
                                const char* first, const char* second) {
  return {
      "-b",   "-s", "80", "-p", "80", "-c", "800",           "-r",
      rounds, "-l", "5",  "-d", "5",  "-f", dir.file(first), dir.file(second)};
}

// Polls until the answer is complete or the server breaks, at most 60 s.
Progress awaitAnswer(SimulatorServer& server, SimulatorAnswer& answer) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (;;) {
    const Progress progress = server.readAnswer(answer);
    if (progress != Progress::kPending) return progress;
    if (std::chrono::steady_clock::now() > end) return Progress::kPending;
    pollfd watched{server.answerDescriptor(), POLLIN, 0};
    ::poll(&watched, 1, 100);
  }
}

// What the ordinary command line writes to its standard output and error,
// and its exit status, through the shell.
SimulatorAnswer ordinaryAnswer(const TempDir& dir,
                               const std::vector<std::string>& arguments) {
  std::string line = kPmars;
  for (const std::string& argument : arguments) {
    line += ' ';
    line += quoteShellArgument(argument);
  }
  SystemShell shell;
  const std::string out = dir.file("ordinary.out");
  const std::string errors = dir.file("ordinary.err");
  const std::string status = dir.file("ordinary.status");
  EXPECT_TRUE(shell.run(line + " > " + out + " 2> " + errors + "; echo $? > " +
                        status));
  return {false, std::stoi(slurp(status)), slurp(out), slurp(errors)};
}

// Waits until process pid has had some processor time, that is until it is
// well into its battle, at most 10 s. Returns false if it never got there.
bool awaitBattleUnderWay(pid_t pid) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (cpuTicksOf(pid) < 2) {
    if (cpuTicksOf(pid) < 0 || std::chrono::steady_clock::now() > end) {
      return false;
    }
    std::this_thread::sleep_for(milliseconds(1));
  }
  return true;
}

// How the ordinary command line ends, and what it wrote, when signal
// reaches it in the middle of its battle.
SimulatorAnswer ordinaryAnswerToSignal(
    const TempDir& dir, const std::vector<std::string>& arguments, int signal) {
  const std::string out = dir.file("signalled.out");
  const std::string errors = dir.file("signalled.err");
  std::vector<std::string> words{kPmars};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  spit(out, "");
  spit(errors, "");
  SpawnSettings spawn({SIGINT, SIGQUIT, SIGPIPE, SIGTERM}, false);
  spawn.open(STDOUT_FILENO, out.c_str(), O_WRONLY);
  spawn.open(STDERR_FILENO, errors.c_str(), O_WRONLY);
  pid_t pmars = 0;
  if (::posix_spawn(&pmars, kPmars, spawn.files(), spawn.attributes(),
                    argv.data(), environ) != 0) {
    ADD_FAILURE() << "cannot start " << kPmars;
    return {};
  }
  EXPECT_TRUE(awaitBattleUnderWay(pmars));
  ::kill(pmars, signal);
  int status = 0;
  ::waitpid(pmars, &status, 0);
  return {WIFSIGNALED(status) != 0,
          WIFSIGNALED(status) ? WTERMSIG(status) : WEXITSTATUS(status),
          slurp(out), slurp(errors)};
}

// The child that takes the server's next request, once it has been forked,
// at most 10 s; 0 if none came.
pid_t nextBattleOf(pid_t server) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  for (;;) {
    const std::vector<pid_t> children = childrenOf(server);
    if (children.size() == 1) return children[0];
    if (std::chrono::steady_clock::now() > end) return 0;
    std::this_thread::sleep_for(milliseconds(1));
  }
}

std::string script(const TempDir& dir, const std::string& body) {
  const std::string path = dir.file("server.sh");
  spit(path, "#!/bin/sh\n" + body);
  ::chmod(path.c_str(), 0755);
  return path;
}

class ForkServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    spit(dir_.file("imp.red"), kTinyImp);
    spit(dir_.file("stone.red"), kTinyStone);
  }

  TempDir dir_;
};

TEST_F(ForkServerTest, OneResidentServerAnswersEveryBattleAsPmarsItself) {
  ForkServerProcess server(kPmars);
  const std::vector<std::vector<std::string>> battles = {
      battle(dir_, "100", "imp.red", "stone.red"),
      battle(dir_, "37", "stone.red", "imp.red"),
      {"-b", "-s", "80", "-l", "5", "-d", "5", "-F", "40", "-P",
       dir_.file("stone.red"), dir_.file("imp.red")},
      {"-b", dir_.file("missing.red")},  // pmars fails: no output
  };
  pid_t first = 0;
  for (const std::vector<std::string>& arguments : battles) {
    ASSERT_TRUE(server.send(arguments));
    if (first == 0) first = server.pid();
    SimulatorAnswer answer;
    ASSERT_EQ(awaitAnswer(server, answer), Progress::kAnswered);
    EXPECT_EQ(answer, ordinaryAnswer(dir_, arguments));
  }
  EXPECT_EQ(server.pid(), first);  // the same server throughout
}

struct SignalCase {
  const char* name;
  int signal;
  bool signalled;  // how pmars ends: by the signal, or by its own handler
  int status;
};

// A case is listed by its name, not by its bytes.
void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

class BattleEndedBySignal : public ForkServerTest,
                            public ::testing::WithParamInterface<SignalCase> {};

// A battle that ends without running its exit handlers is answered by the
// server, as the ordinary command line ends; the same server goes on.
TEST_P(BattleEndedBySignal, IsAnsweredAsPmarsItselfEndsAndTheServerGoesOn) {
  const std::vector<std::string> arguments =
      battle(dir_, "1000000", "imp.red", "stone.red");
  ForkServerProcess server(kPmars);
  ASSERT_TRUE(server.send(arguments));
  const pid_t copy = nextBattleOf(server.pid());
  ASSERT_GT(copy, 0);
  ASSERT_TRUE(awaitBattleUnderWay(copy));
  ASSERT_EQ(::kill(copy, GetParam().signal), 0);

  SimulatorAnswer answer;
  ASSERT_EQ(awaitAnswer(server, answer), Progress::kAnswered);
  EXPECT_EQ(answer.signalled, GetParam().signalled);
  EXPECT_EQ(answer.status, GetParam().status);
  EXPECT_EQ(answer, ordinaryAnswerToSignal(dir_, arguments, GetParam().signal));

  const pid_t first = server.pid();
  const std::vector<std::string> next =
      battle(dir_, "100", "stone.red", "imp.red");
  ASSERT_TRUE(server.send(next));
  ASSERT_EQ(awaitAnswer(server, answer), Progress::kAnswered);
  EXPECT_EQ(answer, ordinaryAnswer(dir_, next));
  EXPECT_EQ(server.pid(), first);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, BattleEndedBySignal,
    ::testing::Values(SignalCase{"Killed", SIGKILL, true, SIGKILL},
                      SignalCase{"Terminated", SIGTERM, true, SIGTERM},
                      // pmars's handler leaves with _Exit(USERABORT).
                      SignalCase{"Interrupted", SIGINT, false, 4}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(ForkServerTest, EndKillsTheServerAndItsBattleAndTheNextSendStartsAnew) {
  ForkServerProcess server(kPmars);
  ASSERT_TRUE(server.send(battle(dir_, "1000000", "imp.red", "stone.red")));
  const pid_t group = server.pid();
  // The battle's copy runs in the server's group.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (processesInGroup(group).size() < 2 &&
         std::chrono::steady_clock::now() < end) {
  }
  ASSERT_EQ(processesInGroup(group).size(), 2u);

  server.end();
  EXPECT_EQ(server.pid(), 0);
  EXPECT_TRUE(groupEmptiesWithin(group, milliseconds(10000)));

  const std::vector<std::string> arguments =
      battle(dir_, "100", "imp.red", "stone.red");
  ASSERT_TRUE(server.send(arguments));
  EXPECT_NE(server.pid(), group);
  SimulatorAnswer answer;
  ASSERT_EQ(awaitAnswer(server, answer), Progress::kAnswered);
  EXPECT_EQ(answer, ordinaryAnswer(dir_, arguments));
}

TEST_F(ForkServerTest, ABackgroundServerAndItsBattlesYieldTheProcessor) {
  errno = 0;
  const int own = ::getpriority(PRIO_PROCESS, 0);
  ASSERT_EQ(errno, 0);
  ForkServerProcesses servers;
  for (const bool background : {false, true}) {
    SCOPED_TRACE(background ? "background" : "ordinary");
    std::unique_ptr<SimulatorServer> made =
        background ? servers.makeBackground(kPmars) : servers.make(kPmars);
    auto& server = dynamic_cast<ForkServerProcess&>(*made);
    ASSERT_TRUE(server.send(battle(dir_, "1000000", "imp.red", "stone.red")));
    const pid_t copy = nextBattleOf(server.pid());
    ASSERT_GT(copy, 0);
    const int wanted =
        background ? std::min(19, own + kBackgroundNiceness) : own;
    EXPECT_EQ(::getpriority(PRIO_PROCESS, static_cast<id_t>(server.pid())),
              wanted);
    EXPECT_EQ(::getpriority(PRIO_PROCESS, static_cast<id_t>(copy)), wanted);
    server.end();
  }
}

TEST_F(ForkServerTest, AServerKilledMidBattleIsBrokenAndLeavesNothing) {
  ForkServerProcess server(kPmars);
  ASSERT_TRUE(server.send(battle(dir_, "1000000", "imp.red", "stone.red")));
  const pid_t group = server.pid();
  ASSERT_EQ(::kill(group, SIGKILL), 0);

  SimulatorAnswer answer;
  EXPECT_EQ(awaitAnswer(server, answer), Progress::kBroken);
  EXPECT_EQ(server.pid(), 0);
  EXPECT_TRUE(groupEmptiesWithin(group, milliseconds(10000)));
}

struct MisbehaviourCase {
  const char* name;
  const char* script;  // the stand-in server
};

// A case is listed by its name, not by its bytes.
void PrintTo(const MisbehaviourCase& c, std::ostream* os) { *os << c.name; }

class MisbehavingServer
    : public ForkServerTest,
      public ::testing::WithParamInterface<MisbehaviourCase> {};

TEST_P(MisbehavingServer, IsBrokenAndEndedWithEverythingItStarted) {
  ForkServerProcess server(script(dir_, GetParam().script), {});
  ASSERT_TRUE(server.send(battle(dir_, "100", "imp.red", "stone.red")));
  const pid_t group = server.pid();

  SimulatorAnswer answer;
  EXPECT_EQ(awaitAnswer(server, answer), Progress::kBroken);
  EXPECT_EQ(server.pid(), 0);
  EXPECT_TRUE(groupEmptiesWithin(group, milliseconds(10000)));
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, MisbehavingServer,
    ::testing::Values(
        // Score lines without the answer's header, then silence.
        MisbehaviourCase{"Garbage",
                         "echo 'Tiny Imp by Tester One scores 300'\n"
                         "sleep 1000 &\nwait\n"},
        MisbehaviourCase{"TooLong", "echo 'exit 0 99999 0'\nsleep 1000\n"},
        MisbehaviourCase{"DiesHalfWay",
                         "read -r length\nprintf 'exit 0 50 0\\nTiny'\n"},
        MisbehaviourCase{"EndsUnasked", "read -r length\nexit 0\n"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(ForkServerTest, AHangingServerStaysPendingUntilEndedThenLeavesNothing) {
  ForkServerProcess server(script(dir_, "sleep 1000 &\nwait\n"), {});
  ASSERT_TRUE(server.send(battle(dir_, "100", "imp.red", "stone.red")));
  const pid_t group = server.pid();
  SimulatorAnswer answer;
  EXPECT_EQ(server.readAnswer(answer), Progress::kPending);
  pollfd watched{server.answerDescriptor(), POLLIN, 0};
  EXPECT_EQ(::poll(&watched, 1, 50), 0);

  server.end();
  EXPECT_TRUE(groupEmptiesWithin(group, milliseconds(10000)));
}

TEST_F(ForkServerTest, AProgramThatCannotStartIsNoServer) {
  ForkServerProcess server(dir_.file("no-such-pmars"));
  EXPECT_FALSE(server.send({"-b"}));
  EXPECT_EQ(server.pid(), 0);
}

// The server as its own client sees it: requests written straight into its
// input. Returns its exit status after input, with the input then closed.
int serverStatusAfter(const std::string& input) {
  int request[2];
  int answer[2];
  if (::pipe(request) != 0 || ::pipe(answer) != 0) return -1;
  const pid_t server = ::fork();
  if (server == 0) {
    ::dup2(request[0], STDIN_FILENO);
    ::dup2(answer[1], STDOUT_FILENO);
    ::close(request[1]);
    ::close(answer[0]);
    ::execl(kPmars, kPmars, kForkServerOption, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(request[0]);
  ::close(answer[1]);
  const bool written = ::write(request[1], input.data(), input.size()) ==
                       static_cast<ssize_t>(input.size());
  int status = 0;
  // A malformed request ends the server by itself; a clean end of the
  // requests only once the input closes.
  if (input.empty()) ::close(request[1]);
  ::waitpid(server, &status, 0);
  ::close(request[1]);
  ::close(answer[0]);
  return written && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(ForkServerTest, AMalformedRequestEndsTheServerWithStatusTwo) {
  EXPECT_EQ(serverStatusAfter(""), 0);
  EXPECT_EQ(serverStatusAfter("Imp by x scores 100\n"), 2);
  EXPECT_EQ(serverStatusAfter("3\n-b!"), 2);      // not NUL-ended
  EXPECT_EQ(serverStatusAfter("99999999\n"), 2);  // beyond any request
}

// A program that dies without ending its server (SIGKILL) closes the
// request pipe: the server kills the battle under way and ends.
TEST_F(ForkServerTest, TheServerEndsWhenTheProgramDiesMidBattle) {
  int report[2];
  ASSERT_EQ(::pipe(report), 0);
  const pid_t program = ::fork();
  ASSERT_GE(program, 0);
  if (program == 0) {
    ForkServerProcess server(kPmars);
    const bool sent =
        server.send(battle(dir_, "1000000", "imp.red", "stone.red"));
    const pid_t group = sent ? server.pid() : 0;
    if (::write(report[1], &group, sizeof group) != sizeof group) ::_exit(1);
    ::pause();
    ::_exit(0);
  }
  ::close(report[1]);
  pid_t group = 0;
  ASSERT_EQ(::read(report[0], &group, sizeof group),
            static_cast<ssize_t>(sizeof group));
  ::close(report[0]);
  ASSERT_GT(group, 0);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (processesInGroup(group).size() < 2 &&
         std::chrono::steady_clock::now() < end) {
  }
  ASSERT_EQ(processesInGroup(group).size(), 2u);  // server and battle

  ::kill(program, SIGKILL);
  int status = 0;
  ::waitpid(program, &status, 0);
  EXPECT_TRUE(groupEmptiesWithin(group, milliseconds(10000)));
}

}  // namespace
}  // namespace quillora
