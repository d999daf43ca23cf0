// The real program with several battles in flight (-j), with the real
// simulator: every report line and cell stays whole and agrees with the
// others, a kill at any moment leaves whole cells, and a simulator that
// hangs is ended by the time limit, ctrl-c and SIGTERM without a trace.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/deadline.h"
#include "platform/system_clock.h"
#include "testing/process_liveness.h"
#include "testing/program_output.h"
#include "testing/program_process.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::seconds;

// The number of whole report lines so far.
std::size_t fightsIn(const std::string& output) {
  std::size_t count = 0;
  for (const std::string& line : reportText(output, false)) {
    if (line.find(" vs ") != std::string::npos) ++count;
  }
  return count;
}

bool waitForFights(QuilloraProcess& program, std::size_t n,
                   milliseconds deadline) {
  SystemClock clock;
  const Deadline end(clock, deadline);
  while (fightsIn(program.output()) < n) {
    if (end.passed() || !program.running()) {
      return fightsIn(program.output()) >= n;
    }
    std::this_thread::sleep_for(milliseconds(5));
  }
  return true;
}

// The number after key in a warrior's line that starts with it; -1 if none.
long numberAfter(const std::string& text, const std::string& key) {
  const std::size_t at = text.find("\r\n" + key);
  if (at == std::string::npos) return -1;
  return std::stol(text.substr(at + 2 + key.size()));
}

// Fails the test for every soup file that is not a whole cell; working
// files are allowed only where a kill may have left them.
void expectWholeCells(const std::string& soupdir, bool workingFilesAllowed) {
  for (const auto& entry : fs::directory_iterator(soupdir)) {
    const std::string name = entry.path().filename().string();
    if (workingFilesAllowed && name.size() > 4 &&
        name.substr(name.size() - 4) == ".tmp") {
      continue;
    }
    EXPECT_EQ(warriorLayoutProblem(name, slurp(entry.path().string()), 5), "")
        << name;
  }
}

// Only the settings, the soup, the program's output file and the hall of
// fame (kept where the machine has the benchmark set installed) are left,
// the hall without work files of its measurements.
void expectNothingElseLeft(const std::string& dir) {
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "soup" || name == "quillora.ini" || name == "pmars" ||
                name == "pids" || name == "hall")
        << "left behind: " << name;
    if (name != "hall") continue;
    for (const auto& kept : fs::directory_iterator(entry.path())) {
      EXPECT_FALSE(kept.path().filename().string().starts_with(".work-"))
          << "left behind: " << kept.path();
    }
  }
}

TEST(ParallelProgramTest, EightBattlesInFlightKeepEveryLineAndCellWhole) {
  TempDir work;
  TempDir logs;
  writeSettings(work.path(), {"displaysoup no"});
  QuilloraProcess program(work.path(), logs.file("out"), {"-j", "8"});
  ASSERT_TRUE(program.started());
  ASSERT_TRUE(waitForFights(program, 4000, seconds(120)))
      << program.output().substr(0, 2000);
  fs::remove(work.file("DeleteMe"));
  EXPECT_EQ(program.wait(seconds(60)), 0);
  expectNothingElseLeft(work.path());
  expectWholeCells(work.file("soup"), false);

  // Replayed in the order printed, the report lines give every cell's wins
  // and generation as its file has them: each line was printed whole, in
  // the order the iterations wrote their cells.
  std::map<std::string, long> wins;
  std::map<std::string, long> generation;
  std::size_t fights = 0;
  for (const std::string& line : reportText(program.output(), true)) {
    if (line.empty()) continue;
    const std::optional<ReportedFight> fight = parseReportLine(line);
    ASSERT_TRUE(fight) << "[" << line << "]";
    ++fights;
    const std::string winner = fight->winner + ".red";
    const std::string loser = fight->loser + ".red";
    ++wins[winner];
    wins[loser] = 0;
    EXPECT_EQ(fight->generation, generation[winner] + 1) << line;
    generation[loser] = fight->generation;
  }
  EXPECT_GE(fights, 4000u);
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(work.file("soup"))) {
    const std::string name = entry.path().filename().string();
    const std::string text = slurp(entry.path().string());
    EXPECT_EQ(numberAfter(text, ";wins "), wins[name] == 0 ? -1 : wins[name])
        << name;
    EXPECT_EQ(numberAfter(text, ";generation "), generation[name]) << name;
    EXPECT_EQ(text.find(";score") != std::string::npos, wins[name] > 0) << name;
    if (checked++ % 40 == 0) {
      EXPECT_TRUE(assemblesInPmars(entry.path().string())) << name;
    }
  }
  EXPECT_GT(checked, 1000);  // most cells of the default soup are filled by now
}

TEST(ParallelProgramTest, SigkillAtRandomMomentsLeavesEveryCellWhole) {
  constexpr int kKills = 10;
  TempDir work;
  TempDir logs;
  writeSettings(work.path(), {"xsize 20", "ysize 10", "displaysoup no"});
  std::mt19937 random(2024);
  for (int kill = 0; kill < kKills; ++kill) {
    SCOPED_TRACE(kill);
    QuilloraProcess program(
        work.path(), logs.file("out" + std::to_string(kill)), {"-j", "14"});
    ASSERT_TRUE(program.started());
    ASSERT_TRUE(waitForFights(program, 1 + random() % 400, seconds(60)))
        << program.output().substr(0, 2000);
    std::this_thread::sleep_for(milliseconds(random() % 20));
    program.signal(SIGKILL);
    program.wait(seconds(10));
    expectWholeCells(work.file("soup"), true);
    fs::remove(work.file("DeleteMe"));
  }
  // The soup evolves again and ends cleanly.
  QuilloraProcess program(work.path(), logs.file("last"), {"-j", "14"});
  ASSERT_TRUE(waitForFights(program, 300, seconds(60)))
      << program.output().substr(0, 2000);
  fs::remove(work.file("DeleteMe"));
  EXPECT_EQ(program.wait(seconds(60)), 0);
  expectWholeCells(work.file("soup"), false);
  expectNothingElseLeft(work.path());
}

TEST(ParallelProgramTest, AThreeByThreeSoupWithFourteenJobsRunsAndEndsCleanly) {
  TempDir work;
  TempDir logs;
  writeSettings(work.path(), {"xsize 3", "ysize 3", "displaysoup no"});
  QuilloraProcess program(work.path(), logs.file("out"), {"-j", "14"});
  ASSERT_TRUE(waitForFights(program, 300, seconds(60)))
      << program.output().substr(0, 2000);
  fs::remove(work.file("DeleteMe"));
  EXPECT_EQ(program.wait(seconds(60)), 0);
  expectWholeCells(work.file("soup"), false);
  expectNothingElseLeft(work.path());
}

// A simulator that never ends: it ignores every signal it can and leaves a
// child of its own running; each copy adds both ids to "pids". Run without
// arguments (the check before the start) it answers as pmars does.
constexpr const char* kHungSimulator = R"(#!/bin/sh
[ $# -eq 0 ] && { echo 'pMARS stand-in' >&2; exit 2; }
trap '' INT TERM HUP
dir=$(dirname "$0")
sleep 1000 &
echo "$$ $!" >> "$dir/pids"
while :; do sleep 1; done
)";

TEST(ParallelProgramTest, AHungSimulatorIsEndedWithoutATrace) {
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    int signal;       // sent once the simulators run; 0: none
    bool toTheGroup;  // as a ctrl-c typed in a terminal
  };
  const Case cases[] = {
      {"by the time limit", {"-j", "4", "--battle-timeout", "1"}, 0, false},
      {"by ctrl-c", {"-j", "4"}, SIGINT, true},
      {"by SIGTERM", {"-j", "4"}, SIGTERM, false},
      {"by SIGHUP, one battle at a time", {}, SIGHUP, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir work;
    TempDir logs;
    const std::string simulator = work.file("pmars");
    spit(simulator, kHungSimulator);
    fs::permissions(simulator, fs::perms::owner_all);
    writeSettings(work.path(), {"xsize 8", "ysize 6", "displaysoup no",
                                "pmars " + simulator});
    QuilloraProcess program(work.path(), logs.file("out"), c.arguments);
    ASSERT_TRUE(program.started());
    SystemClock clock;
    const Deadline end(clock, seconds(30));
    while (!fs::exists(work.file("pids")) && !end.passed()) {
      std::this_thread::sleep_for(milliseconds(5));
    }
    ASSERT_TRUE(fs::exists(work.file("pids"))) << program.output();
    if (c.signal != 0) {
      std::this_thread::sleep_for(milliseconds(200));  // more may start
      if (c.toTheGroup) {
        program.signalGroup(c.signal);
      } else {
        program.signal(c.signal);
      }
    }
    EXPECT_NE(program.wait(seconds(30)), -1) << "the program hung";
    EXPECT_EQ(waitUntilGone(pidsInFile(work.file("pids")), seconds(10)),
              std::vector<pid_t>());
    EXPECT_FALSE(fs::exists(work.file("DeleteMe")));
    expectNothingElseLeft(work.path());
  }
}

}  // namespace
}  // namespace quillora
