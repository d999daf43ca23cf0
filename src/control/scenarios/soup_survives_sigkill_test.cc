// The real program killed outright (SIGKILL, which it cannot catch) at random
// moments of headless runs with the real simulator, over and over on the same
// soups: every cell file must stay a whole warrior, and the soup must evolve
// again once the stop file the run left is removed. And a second copy started
// in a directory where one is in the middle of a run refuses and touches
// nothing.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "control/program.h"
#include "platform/deadline.h"
#include "platform/system_clock.h"
#include "testing/process_table.h"
#include "testing/program_output.h"
#include "testing/program_process.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr int kSize = 5;
constexpr int kMaxlen = 5;
constexpr int kSoups = 6;
constexpr int kKillsPerSoup = 5;

// The program under test, with what these tests ask of it beyond starting
// and stopping it: counting its fights and freezing its process group.
class Program : public QuilloraProcess {
 public:
  using QuilloraProcess::QuilloraProcess;

  // The number of fights reported so far.
  std::size_t fights() const {
    std::size_t count = 0;
    for (const std::string& line : reportText(output(), false)) {
      if (line.find(" vs ") != std::string::npos) ++count;
    }
    return count;
  }

  // Waits until at least n fights are reported; false if the program ended
  // or deadline passed first.
  bool waitForFights(std::size_t n, milliseconds deadline) {
    SystemClock clock;
    const Deadline end(clock, deadline);
    while (fights() < n) {
      if (end.passed() || !running()) {
        return fights() >= n;
      }
      std::this_thread::sleep_for(milliseconds(5));
    }
    return true;
  }

  void killLeader() { signal(SIGKILL); }
  void killGroup() { signalGroup(SIGKILL); }

  // Stops every process of the group (the program and any simulator it is
  // running) and waits until all of them are stopped. Returns false if that
  // did not happen within deadline. A program caught inside the start of a
  // child (its vfork) cannot stop until the stopped child has run on, so
  // then the group is let go and stopped again.
  bool stopGroup(milliseconds deadline) {
    SystemClock clock;
    const Deadline end(clock, deadline);
    while (!end.passed()) {
      signalGroup(SIGSTOP);
      const Deadline retry(clock, milliseconds(300));
      while (!retry.passed()) {
        if (groupStopped()) return true;
        std::this_thread::sleep_for(milliseconds(2));
      }
      signalGroup(SIGCONT);
      std::this_thread::sleep_for(milliseconds(20));
    }
    return false;
  }
  void continueGroup() { signalGroup(SIGCONT); }

 private:
  // True iff every process whose group is the program's is stopped (or
  // already dead), as /proc/<pid>/stat says.
  bool groupStopped() const { return runningInGroup(pid()).empty(); }
};

// Checks what a kill can leave in the soup directory: whole cell files of a
// kSize by kSize soup, and at most the temporary files through which the
// program replaces them. Returns the number of cells, or -1 after a failure.
int checkSoup(const std::string& soupdir) {
  static const std::regex kCellName(R"((\d\d)_(\d\d)\.red)");
  int cells = 0;
  for (const auto& entry : fs::directory_iterator(soupdir)) {
    const std::string name = entry.path().filename().string();
    static const std::regex kWorkingName(
        R"(child\.tmp|random\.tmp|winner\.tmp|writer\d\.tmp)");
    if (std::regex_match(name, kWorkingName)) {
      EXPECT_TRUE(entry.is_regular_file()) << name;
      continue;
    }
    std::smatch m;
    EXPECT_TRUE(std::regex_match(name, m, kCellName))
        << "left in the soup: " << name;
    if (m.empty()) return -1;
    EXPECT_TRUE(std::stoi(m[1]) >= 1 && std::stoi(m[1]) <= kSize &&
                std::stoi(m[2]) >= 1 && std::stoi(m[2]) <= kSize)
        << name;
    const std::string text = slurp(entry.path().string());
    const std::string problem = warriorLayoutProblem(name, text, kMaxlen);
    EXPECT_EQ(problem, "") << name << ":\n" << text;
    if (!problem.empty()) return -1;
    ++cells;
  }
  return cells;
}

void writeSoupSettings(const std::string& dir, bool attraction) {
  writeSettings(dir, {"xsize 5", "ysize 5", "displaysoup no",
                      std::string("attraction ") + (attraction ? "yes" : "no"),
                      "crossmode 4", "maxlen 5"});
}

// One soup killed kKillsPerSoup times at random moments of its runs, then run
// once more to a clean end. Returns the number of kills that hit a run.
int killAndReviveSoup(int index) {
  SCOPED_TRACE("soup " + std::to_string(index));
  TempDir work;
  TempDir logs;
  writeSoupSettings(work.path(), index % 2 == 0);
  std::mt19937 random(4711u + static_cast<unsigned>(index));
  const std::string soupdir = work.file("soup");
  const std::string stopFile = work.file("DeleteMe");
  int kills = 0;

  for (int trial = 0; trial < kKillsPerSoup; ++trial) {
    SCOPED_TRACE("kill " + std::to_string(trial));
    Program program(work.path(), logs.file("run" + std::to_string(trial)));
    if (!program.started()) {
      ADD_FAILURE() << "fork failed";
      return kills;
    }
    if (!program.waitForFights(1, seconds(60))) {
      ADD_FAILURE() << "no fight reported:\n" << program.output();
      return kills;
    }
    // Anywhere from the first fight to several hundred fights later.
    std::this_thread::sleep_for(milliseconds(random() % 1500));
    if (trial % 2 == 0) {
      program.killGroup();
    } else {
      program.killLeader();  // the simulator, if running, is orphaned
    }
    const int status = program.wait(seconds(30));
    program.killGroup();
    if (status != 128 + SIGKILL) {
      ADD_FAILURE() << "ended by itself (" << status << ") before the kill:\n"
                    << program.output();
      return kills;
    }
    ++kills;
    const std::string said = program.output();
    EXPECT_EQ(said.find("occured"), std::string::npos) << said;

    if (checkSoup(soupdir) < 0) return kills;
    EXPECT_TRUE(fs::exists(stopFile)) << "the killed run leaves its stop file";
    fs::remove(stopFile);
  }

  // Evolvable again: a run from the killed soup goes on until its stop file
  // is deleted, and ends cleanly.
  Program last(work.path(), logs.file("last"));
  EXPECT_TRUE(last.waitForFights(200, seconds(120))) << last.output();
  fs::remove(stopFile);
  EXPECT_EQ(last.wait(seconds(60)), 0) << last.output();
  EXPECT_EQ(last.output().find("occured"), std::string::npos);
  EXPECT_EQ(checkSoup(soupdir), kSize * kSize);
  EXPECT_FALSE(fs::exists(stopFile));
  return kills;
}

TEST(KillHostileTest, EveryCellStaysWholeAndTheSoupEvolvesAgainAfterSigkill) {
  std::vector<int> kills(kSoups, 0);
  std::vector<std::thread> soups;
  for (int i = 0; i < kSoups; ++i) {
    soups.emplace_back([&kills, i] {
      kills[static_cast<std::size_t>(i)] = killAndReviveSoup(i);
    });
  }
  for (std::thread& soup : soups) soup.join();
  for (int i = 0; i < kSoups; ++i) {
    EXPECT_EQ(kills[static_cast<std::size_t>(i)], kKillsPerSoup)
        << "soup " << i;
  }
}

// The tree of dir without the work files of a hall measurement under way:
// its battles run in process groups of their own, which freezing the run's
// group leaves going.
std::map<std::string, std::string> treeWithoutHallWork(const std::string& dir) {
  std::map<std::string, std::string> tree = treeOf(dir);
  std::erase_if(tree, [](const auto& entry) {
    return entry.first.rfind("hall/.work-", 0) == 0;
  });
  return tree;
}

TEST(KillHostileTest,
     ASecondCopyRefusesWhileTheFirstIsMidRunAndTouchesNothing) {
  TempDir work;
  TempDir logs;
  writeSoupSettings(work.path(), true);
  Program first(work.path(), logs.file("first"));
  ASSERT_TRUE(first.started());
  ASSERT_TRUE(first.waitForFights(20, seconds(60))) << first.output();
  // Frozen mid-run, simulator included, so that nothing changes on its own.
  ASSERT_TRUE(first.stopGroup(seconds(10)));
  const auto before = treeWithoutHallWork(work.path());

  const ProgramRun second = runQuilloraIn(work.path(), logs.file("second"));
  EXPECT_EQ(second.output,
            kBannerOutput + std::string(kAlreadyRunningMessage) + "\n");
  EXPECT_NE(second.status, 0);
  EXPECT_EQ(treeWithoutHallWork(work.path()), before);

  // The first goes on as if nothing had happened.
  first.continueGroup();
  const std::size_t reported = first.fights();
  EXPECT_TRUE(first.waitForFights(reported + 20, seconds(60)))
      << first.output();
  fs::remove(work.file("DeleteMe"));
  EXPECT_EQ(first.wait(seconds(60)), 0) << first.output();
  EXPECT_GT(checkSoup(work.file("soup")), 0);
}

}  // namespace
}  // namespace quillora
