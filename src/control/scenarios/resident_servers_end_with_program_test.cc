// The real program fights its battles through one resident pmars server in a
// process group of its own, and no server outlives the program, whatever
// ends it: the stop file, SIGTERM, or SIGKILL of the program alone (the
// server sees its request pipe close).

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/deadline.h"
#include "platform/system_clock.h"
#include "testing/process_table.h"
#include "testing/program_output.h"
#include "testing/program_process.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

// "" for a process that has gone, even while it is being read.
std::string commandLineOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline");
  std::string text;
  std::getline(in, text, '\x01');  // no such byte: the whole command line
  for (char& c : text) {
    if (c == '\0') c = ' ';
  }
  return text;
}

// The resident servers among the children of parent.
std::vector<pid_t> serversOf(pid_t parent) {
  std::vector<pid_t> servers;
  for (const pid_t pid : childrenOf(parent)) {
    if (commandLineOf(pid).find("--fork-server") != std::string::npos) {
      servers.push_back(pid);
    }
  }
  return servers;
}

enum class End { kStopFile, kTerminate, kKillProgramOnly };

struct EndCase {
  const char* name;
  End end;
};

// A case is listed by its name, not by its bytes.
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class ResidentServer : public ::testing::TestWithParam<EndCase> {};

TEST_P(ResidentServer, TheServersOfTheRunAndItsHallEndWithTheProgram) {
  TempDir work;
  TempDir logs;
  writeSettings(work.path(),
                {"xsize 5", "ysize 5", "displaysoup no", "maxlen 5"});
  QuilloraProcess program(work.path(), logs.file("out"), {"--simulator=pmars"});
  ASSERT_TRUE(program.started());
  ASSERT_TRUE(program.waitForOutput(" vs ", seconds(30))) << program.output();
  // Named on the command line, the path is told among the start-up lines.
  EXPECT_NE(program.output().find("\nBattles: the resident pmars\n"),
            std::string::npos)
      << program.output();

  std::vector<pid_t> servers;
  SystemClock clock;
  const Deadline end(clock, seconds(10));
  while ((servers = serversOf(program.pid())).empty() && !end.passed()) {
    std::this_thread::sleep_for(milliseconds(5));
  }
  // The run's one server, and those of the hall once it measures.
  ASSERT_GE(servers.size(), 1u);
  for (const pid_t server : servers) {
    EXPECT_EQ(::getpgid(server), server);  // not the program's group
  }

  switch (GetParam().end) {
    case End::kStopFile:
      ASSERT_EQ(::unlink(work.file("DeleteMe").c_str()), 0);
      EXPECT_EQ(program.wait(seconds(30)), 0) << program.output();
      break;
    case End::kTerminate:
      program.signal(SIGTERM);
      EXPECT_NE(program.wait(seconds(30)), -1) << program.output();
      break;
    case End::kKillProgramOnly:
      program.signal(SIGKILL);
      EXPECT_EQ(program.wait(seconds(30)), 128 + SIGKILL);
      break;
  }
  for (const pid_t server : servers) {
    EXPECT_TRUE(groupEmptiesWithin(server, seconds(10)))
        << processesInGroup(server).size() << " left";
  }
}

INSTANTIATE_TEST_SUITE_P(Ends, ResidentServer,
                         ::testing::Values(EndCase{"StopFile", End::kStopFile},
                                           EndCase{"Sigterm", End::kTerminate},
                                           EndCase{"SigkillOfTheProgramAlone",
                                                   End::kKillProgramOnly}),
                         [](const auto& test) {
                           return std::string(test.param.name);
                         });

TEST(ResidentServer, WithShellBattlesTheRunStartsNoServer) {
  TempDir work;
  TempDir logs;
  writeSettings(work.path(),
                {"xsize 5", "ysize 5", "displaysoup no", "maxlen 5"});
  QuilloraProcess program(work.path(), logs.file("out"), {"--shell-battles"});
  ASSERT_TRUE(program.started());
  // Twenty fights later, every one of them went through the shell.
  SystemClock clock;
  const Deadline end(clock, seconds(30));
  while (reportText(program.output(), false).size() < 20 && !end.passed()) {
    EXPECT_EQ(serversOf(program.pid()), std::vector<pid_t>());
    std::this_thread::sleep_for(milliseconds(5));
  }
  EXPECT_GE(reportText(program.output(), false).size(), 20u);
  EXPECT_EQ(serversOf(program.pid()), std::vector<pid_t>());
  EXPECT_NE(program.output().find("\nBattles: pmars through the shell\n"),
            std::string::npos)
      << program.output();
  ASSERT_EQ(::unlink(work.file("DeleteMe").c_str()), 0);
  EXPECT_EQ(program.wait(seconds(30)), 0) << program.output();
}

}  // namespace
}  // namespace quillora
