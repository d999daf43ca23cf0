// The islands under a real mpirun: four island soups on this machine, small
// and fast, with the real simulator.
#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "control/directory_lock.h"
#include "control/island_cores.h"
#include "control/islands.h"
#include "gtest/gtest.h"
#include "platform/deadline.h"
#include "platform/system_clock.h"
#include "platform/usable_cores.h"
#include "testing/program_output.h"
#include "testing/program_process.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

using std::chrono::seconds;
namespace fs = std::filesystem;

constexpr int kIslands = 4;

bool haveMpirun() { return std::system("command -v mpirun > /dev/null") == 0; }

QuilloraProcess::Command mpirunCommand(long migrateEvery) {
  QuilloraProcess::Command command{{"/bin/sh", "-c", ""}};
  std::string line = "exec mpirun";
  if (::geteuid() == 0) line += " --allow-run-as-root";
  line += " --oversubscribe -np " + std::to_string(kIslands) + " " +
          QUILLORA_BINARY + " --islands --migrate-every " +
          std::to_string(migrateEvery);
  command.words[2] = line;
  return command;
}

std::string island(const TempDir& dir, int rank) {
  return dir.file("island-" + std::to_string(rank));
}

// The cell files of an island: name -> text.
std::map<std::string, std::string> cellsOf(const std::string& islandDir) {
  std::map<std::string, std::string> cells;
  static const std::regex kCellName(R"(\d\d_\d\d\.red)");
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(islandDir + "/soup", ec)) {
    const std::string name = entry.path().filename().string();
    if (std::regex_match(name, kCellName)) {
      cells[name] = slurp(entry.path().string());
    }
  }
  return cells;
}

const std::regex& migrantLine() {
  static const std::regex line(R"(;migrant from island (\d) at fight \d+)");
  return line;
}

// A cell is whole when, without its migrant lines (each after the species
// line), it has the layout of every warrior the system writes under the name
// it carries.
std::string cellProblem(const std::string& text) {
  std::string rest;
  std::string name;
  bool pastSpecies = false;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find("\r\n", pos);
    if (end == std::string::npos) return "a line without CR LF";
    const std::string line = text.substr(pos, end - pos);
    pos = end + 2;
    if (line.rfind(";name ", 0) == 0) name = line.substr(6);
    if (line.rfind(";species ", 0) == 0) pastSpecies = true;
    if (std::regex_match(line, migrantLine())) {
      if (!pastSpecies) return "a migrant line before the species line";
      continue;
    }
    rest += line + "\r\n";
  }
  return warriorLayoutProblem(name, rest, 5);
}

void expectEveryCellWhole(const TempDir& dir) {
  for (int rank = 0; rank < kIslands; ++rank) {
    const auto cells = cellsOf(island(dir, rank));
    EXPECT_FALSE(cells.empty()) << "island " << rank;
    for (const auto& [name, text] : cells) {
      // Every island has the size of the working folder's settings.
      EXPECT_LE(name, "04_06.red");
      EXPECT_LE(name.substr(3), "06.red");
      EXPECT_EQ(cellProblem(text), "")
          << "island " << rank << " " << name << ":\n"
          << text;
    }
  }
}

// What a run leaves when it has cleaned up after itself.
void expectCleanedUp(const TempDir& dir) {
  EXPECT_FALSE(fs::exists(dir.file("DeleteMe")));
  for (int rank = 0; rank < kIslands; ++rank) {
    const std::string folder = island(dir, rank);
    for (const char* left :
         {"/DeleteMe", "/qltemp.sco", "/soup/winner.tmp", "/soup/child.tmp",
          "/soup/random.tmp", "/soup/migrant.tmp"}) {
      EXPECT_FALSE(fs::exists(folder + left)) << folder + left;
    }
  }
}

// The report lines an island has printed so far.
int reportLines(const TempDir& dir, int rank, const std::string& output) {
  const std::string text =
      rank == 0 ? output : slurp(island(dir, rank) + "/evolve.log");
  int count = 0;
  for (std::size_t pos = text.find(" Gen: "); pos != std::string::npos;
       pos = text.find(" Gen: ", pos + 1)) {
    ++count;
  }
  return count;
}

// The report lines of every island so far (0 for rank 0, whose output file
// a new job starts afresh); an island's evolve.log grows from run to run.
std::vector<int> linesBeforeStart(const TempDir& dir) {
  std::vector<int> lines = {0};
  for (int rank = 1; rank < kIslands; ++rank) {
    lines.push_back(reportLines(dir, rank, ""));
  }
  return lines;
}

// Polls until every island has printed at least lines more report lines
// than in before.
bool waitForFights(const TempDir& dir, QuilloraProcess& job, int lines,
                   const std::vector<int>& before) {
  SystemClock clock;
  const Deadline end(clock, seconds(60));
  while (!end.passed() && job.running()) {
    bool all = true;
    for (int rank = 0; rank < kIslands; ++rank) {
      all = all && reportLines(dir, rank, job.output()) >= before[rank] + lines;
    }
    if (all) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// The rank's process of the job whose mpirun is mpirunPid.
pid_t rankProcess(pid_t mpirunPid, int rank) {
  const std::string wanted = "OMPI_COMM_WORLD_RANK=" + std::to_string(rank);
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string pidText = entry.path().filename().string();
    if (pidText.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string statText;
    std::getline(stat, statText);
    const std::size_t close = statText.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream fields(statText.substr(close + 2));
    char state = 0;
    pid_t parent = 0;
    fields >> state >> parent;
    if (parent != mpirunPid) continue;
    const std::string environ = slurp((entry.path() / "environ").string());
    std::size_t pos = 0;
    while (pos < environ.size()) {
      const std::size_t end = environ.find('\0', pos);
      if (environ.substr(pos, end - pos) == wanted) return std::stoi(pidText);
      if (end == std::string::npos) break;
      pos = end + 1;
    }
  }
  return -1;
}

// Sends sig to the rank's process; a rank that cannot be found fails the
// test (and no signal goes to a process group or to every process).
void signalRank(QuilloraProcess& job, int rank, int sig) {
  const pid_t pid = rankProcess(job.pid(), rank);
  ASSERT_GT(pid, 0) << "no process of rank " << rank;
  ::kill(pid, sig);
}

class IslandsMpiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!QUILLORA_HAS_MPI) GTEST_SKIP() << "this build has no MPI";
    if (!haveMpirun()) GTEST_SKIP() << "mpirun is not installed";
    // Open MPI keeps memory to the end on purpose; the leak checker of the
    // sanitizer build would call that a failure of every island.
    ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    writeSettings(dir_.path(), {"xsize 6", "ysize 4"});
  }

  std::unique_ptr<QuilloraProcess> start(long migrateEvery = 1000) {
    return std::make_unique<QuilloraProcess>(
        dir_.path(), dir_.file("output.txt"), mpirunCommand(migrateEvery));
  }

  TempDir dir_;
};

TEST_F(IslandsMpiTest, MigrantsArriveFromTheIslandBeforeAlongTheRing) {
  auto job = start(10);
  // Every island holds, at some moment, a warrior sent by the one before it:
  // its last migrant line names that island (a migrant may travel on, with
  // a line for each journey).
  std::vector<bool> seen(kIslands, false);
  SystemClock clock;
  const Deadline end(clock, seconds(90));
  int seenCount = 0;
  while (seenCount < kIslands && !end.passed() && job->running()) {
    for (int rank = 0; rank < kIslands; ++rank) {
      for (const auto& [name, text] : cellsOf(island(dir_, rank))) {
        int from = -1;
        for (std::sregex_iterator m(text.begin(), text.end(), migrantLine()), e;
             m != e; ++m) {
          from = std::stoi((*m)[1]);
        }
        if (from < 0) continue;
        EXPECT_EQ(from, (rank + kIslands - 1) % kIslands)
            << "island " << rank << " " << name << ":\n"
            << text;
        if (!seen[rank]) ++seenCount;
        seen[rank] = true;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(seenCount, kIslands) << job->output();

  ASSERT_TRUE(fs::remove(dir_.file("DeleteMe")));
  EXPECT_EQ(job->wait(seconds(60)), 0) << job->output();
  expectCleanedUp(dir_);
  expectEveryCellWhole(dir_);
  // The last archipelago line counts every island's fights to its end.
  int fights = 0;
  for (int rank = 0; rank < kIslands; ++rank) {
    fights += reportLines(dir_, rank, job->output());
  }
  std::smatch last;
  const std::string errors = job->errorOutput();
  ASSERT_TRUE(std::regex_search(
      errors, last,
      std::regex(R"(Archipelago: 4 islands, (\d+) fights, [\d.]+ fights/s, )"
                 R"(best in the soups \d+ wins at score [\d.]+ against its )"
                 R"(neighbours in (island-\d/soup/\d\d_\d\d\.red)\n$)")))
      << errors;
  EXPECT_EQ(std::stoi(last[1]), fights);
  EXPECT_TRUE(fs::exists(dir_.file(last[2])));
}

// Each way of stopping one island or the job ends all four after their
// current fight, each cleaning up as a single run does.
TEST_F(IslandsMpiTest, EveryStopEndsEveryIslandCleanly) {
  struct Case {
    const char* what;
    std::function<void(const TempDir&, QuilloraProcess&)> stop;
    // -1: whatever mpirun chooses (it ends the job itself).
    int status;
  };
  const std::vector<Case> cases = {
      {"the working folder's stop file deleted",
       [](const TempDir& dir, QuilloraProcess&) {
         fs::remove(dir.file("DeleteMe"));
       },
       0},
      {"an island's own stop file deleted",
       [](const TempDir& dir, QuilloraProcess&) {
         fs::remove(island(dir, 2) + "/DeleteMe");
       },
       0},
      {"SIGTERM to one island",
       [](const TempDir&, QuilloraProcess& job) {
         signalRank(job, 1, SIGTERM);
       },
       143},
      {"ctrl-c (SIGINT) to one island",
       [](const TempDir&, QuilloraProcess& job) { signalRank(job, 3, SIGINT); },
       130},
      // mpirun ends the job after it has passed the signal on.
      {"ctrl-c (SIGINT) to mpirun",
       [](const TempDir&, QuilloraProcess& job) { job.signal(SIGINT); }, -1},
      {"SIGTERM to mpirun",
       [](const TempDir&, QuilloraProcess& job) { job.signal(SIGTERM); }, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<int> before = linesBeforeStart(dir_);
    auto job = start();
    ASSERT_TRUE(waitForFights(dir_, *job, 20, before)) << job->output();
    c.stop(dir_, *job);
    const int status = job->wait(seconds(60));
    if (c.status >= 0) {
      EXPECT_EQ(status, c.status) << job->output();
    }
    EXPECT_NE(status, -1) << "still running";
    expectCleanedUp(dir_);
    expectEveryCellWhole(dir_);
  }
}

// When one island cannot start, none does, and none waits for it.
TEST_F(IslandsMpiTest,
       AnIslandThatRefusesToStartEndsEveryIslandBeforeAnyFight) {
  struct Case {
    const char* what;
    std::vector<std::string> settings;
    int lockedIsland;  // -1 for none
    int reportingRank;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"a soup that every island would share",
       {"xsize 6", "ysize 4", "soupdir " + dir_.file("shared")},
       -1,
       0,
       kAbsolutePathsMessage},
      {"one island's folder in use",
       {"xsize 6", "ysize 4"},
       2,
       2,
       std::string("island-2") + kFolderInUseMessage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeSettings(dir_.path(), c.settings);
    DirectoryLock held;
    if (c.lockedIsland >= 0) {
      fs::create_directories(island(dir_, c.lockedIsland));
      ASSERT_TRUE(held.acquire(island(dir_, c.lockedIsland)));
    }
    auto job = start();
    EXPECT_NE(job->wait(seconds(60)), 0) << job->output();
    const std::string report =
        c.reportingRank == 0
            ? job->output()
            : slurp(island(dir_, c.reportingRank) + "/evolve.log");
    EXPECT_NE(report.find(c.message + "\n"), std::string::npos) << report;
    EXPECT_FALSE(fs::exists(dir_.file("DeleteMe")));
    EXPECT_FALSE(fs::exists(dir_.file("shared")));
    for (int rank = 0; rank < kIslands; ++rank) {
      EXPECT_FALSE(fs::exists(island(dir_, rank) + "/soup")) << rank;
      EXPECT_FALSE(fs::exists(island(dir_, rank) + "/DeleteMe")) << rank;
    }
  }
}

TEST_F(IslandsMpiTest,
       KillingOneIslandLeavesEveryIslandWholeAndARestartGoesOn) {
  auto job = start(10);
  ASSERT_TRUE(waitForFights(dir_, *job, 50, linesBeforeStart(dir_)))
      << job->output();
  signalRank(*job, 2, SIGKILL);
  EXPECT_NE(job->wait(seconds(60)), -1) << "mpirun did not end the job";
  expectEveryCellWhole(dir_);
  const auto before = cellsOf(island(dir_, 2));
  const std::vector<int> lines = linesBeforeStart(dir_);

  // The stop files the killed job left do not keep the next one from
  // starting, and it evolves the same soups further.
  auto again = start(10);
  ASSERT_TRUE(waitForFights(dir_, *again, 20, lines)) << again->output();
  ASSERT_TRUE(fs::remove(dir_.file("DeleteMe")));
  EXPECT_EQ(again->wait(seconds(60)), 0) << again->output();
  expectCleanedUp(dir_);
  expectEveryCellWhole(dir_);
  const auto after = cellsOf(island(dir_, 2));
  int kept = 0;
  for (const auto& [name, text] : after) {
    const auto it = before.find(name);
    kept += it != before.end() && it->second == text;
  }
  EXPECT_LT(kept, 24) << "island 2 did not evolve after the restart";
}

// Under a plain mpirun, which binds each of two islands to one core, each
// island takes its half of the cores mpirun may use (four, by taskset, so
// that the test needs no more of the machine), says so in one line, and
// -j auto fights on them; rank 0's output, a log here, holds no escape code.
TEST_F(IslandsMpiTest, EachIslandTakesItsShareOfTheMachinesCores) {
  const std::vector<int> own = affinityCpus(false);
  if (own.size() < 4) GTEST_SKIP() << "fewer than 4 cores to share";
  const std::string cores = cpuListText({own.begin(), own.begin() + 4});
  QuilloraProcess::Command command{{"/bin/sh", "-c", ""}};
  command.words[2] = "exec taskset -c " + cores + " mpirun" +
                     (::geteuid() == 0 ? " --allow-run-as-root" : "") +
                     " --oversubscribe -np 2 " + QUILLORA_BINARY +
                     " --islands -q -j auto --no-hall --fights 30";
  QuilloraProcess job(dir_.path(), dir_.file("output.txt"), command);
  ASSERT_EQ(job.wait(seconds(60)), 0) << job.errorOutput();
  const std::string err = job.errorOutput();
  EXPECT_NE(err.find("mpirun bound island 0 to 1 core: widened to its share "
                     "of the host's 4, cores " +
                     cpuListText({own[0], own[1]}) + " (of 2 islands here)\n"),
            std::string::npos)
      << err;
  EXPECT_NE(err.find("-j auto: 2 battles in flight on 2 cores (of 2 "
                     "islands, each)\n"),
            std::string::npos)
      << err;
  EXPECT_EQ(job.output().find('\x1b'), std::string::npos) << job.output();
  EXPECT_NE(job.output().find(" Quillora Corewar Evolver "), std::string::npos);
}

}  // namespace
}  // namespace quillora
