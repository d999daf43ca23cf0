// Evolution runs of the real program without the soup shown, with the real
// simulator: the soup fills and evolves, the run reports every fight and
// ends cleanly however it is stopped.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "platform/deadline.h"
#include "platform/system_clock.h"
#include "testing/program_output.h"
#include "testing/program_process.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr int kFights = 200;

// Fails the test for every soup file that is not a whole cell file of a
// xsize by ysize soup, and for anything else left in the soup directory.
void expectWholeSoup(const std::string& soupdir, int xsize, int ysize,
                     bool assemble) {
  static const std::regex kCellName(R"((\d\d)_(\d\d)\.red)");
  for (const auto& entry : std::filesystem::directory_iterator(soupdir)) {
    const std::string name = entry.path().filename().string();
    std::smatch m;
    ASSERT_TRUE(std::regex_match(name, m, kCellName))
        << "left in the soup: " << name;
    EXPECT_LE(std::stoi(m[1]), ysize) << name;
    EXPECT_LE(std::stoi(m[2]), xsize) << name;
    const std::string text = slurp(entry.path().string());
    EXPECT_EQ(warriorLayoutProblem(name, text, 5), "") << name << ":\n" << text;
    if (assemble) {
      EXPECT_TRUE(assemblesInPmars(entry.path().string())) << name;
    }
  }
}

class HeadlessRunTest : public ::testing::Test {
 protected:
  void start(bool attraction) {
    writeSettings(work_.path(),
                  {"xsize 4", "ysize 3", "displaysoup no",
                   std::string("attraction ") + (attraction ? "yes" : "no")});
    // A fresh output file for every start, so that no wait reads an
    // earlier run's reports.
    process_ = std::make_unique<QuilloraProcess>(
        work_.path(), logs_.file("out" + std::to_string(++starts_)));
    ASSERT_TRUE(process_->started());
  }

  // Waits until n fights have been reported.
  bool waitForFights(std::size_t n) {
    SystemClock clock;
    const Deadline end(clock, seconds(120));
    while (reportText(process_->output(), false).size() < n) {
      if (end.passed() || !process_->running()) {
        return false;
      }
      std::this_thread::sleep_for(milliseconds(10));
    }
    return true;
  }

  // Stops the run by deleting the stop file; returns the number of reports
  // complete when it was deleted.
  std::size_t deleteStopFile() {
    std::filesystem::remove(work_.file("DeleteMe"));
    return reportText(process_->output(), false).size();
  }

  std::string soupdir() const { return work_.file("soup"); }

  TempDir work_;
  TempDir logs_;
  std::unique_ptr<QuilloraProcess> process_;
  int starts_ = 0;
};

TEST_F(HeadlessRunTest, FillsAndEvolvesAnEmptySoupUntilTheStopFileIsDeleted) {
  start(true);
  ASSERT_TRUE(waitForFights(kFights)) << process_->output();
  const std::size_t reportedAtDeletion = deleteStopFile();
  EXPECT_EQ(process_->wait(seconds(60)), 0);

  const std::string output = process_->output();
  const std::vector<std::string> lines = reportText(output, true);
  // One line end before every fight and one at the end of the program.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines.front(), "");
  EXPECT_EQ(output.back(), '\n');
  const std::vector<std::string> reports(lines.begin() + 1, lines.end());
  EXPECT_LE(reports.size(), reportedAtDeletion + 1)
      << "the run ends within one iteration of the deletion";

  // Every cell starts with a random warrior of generation 0 and every child
  // is one generation past the winner that bred it.
  std::map<std::string, int> generation;
  int highest = 0;
  for (const std::string& line : reports) {
    const std::optional<ReportedFight> fight = parseReportLine(line);
    ASSERT_TRUE(fight) << "[" << line << "]";
    const int childGeneration = fight->generation;
    EXPECT_EQ(childGeneration, generation[fight->winner] + 1) << line;
    generation[fight->loser] = childGeneration;
    highest = std::max(highest, childGeneration);
  }
  EXPECT_GE(highest, 3);

  // All twelve cells were filled; each file holds the generation the
  // reports gave it last.
  std::size_t cells = 0;
  for (const auto& entry : std::filesystem::directory_iterator(soupdir())) {
    ++cells;
    const std::string name = entry.path().filename().string();
    const std::string text = slurp(entry.path().string());
    EXPECT_NE(text.find(";generation " +
                        std::to_string(generation[name.substr(0, 5)]) + "\r\n"),
              std::string::npos)
        << name;
  }
  EXPECT_EQ(cells, 12u);
  expectWholeSoup(soupdir(), 4, 3, true);
  EXPECT_FALSE(std::filesystem::exists(work_.file("DeleteMe")));
  EXPECT_FALSE(std::filesystem::exists(work_.file("qltemp.sco")));
}

// A soup in a folder deep enough that its cells' paths run to hundreds of
// characters is fought like any other, with the resident simulator and
// through the shell.
TEST(DeepSoupRunTest, CellPathsOfHundredsOfCharactersAreFought) {
  for (const bool shellBattles : {false, true}) {
    SCOPED_TRACE(shellBattles ? "through the shell" : "resident simulator");
    TempDir work;
    TempDir logs;
    const std::string soupdir = makeDeepFolder(work.path(), 300);
    writeSettings(work.path(), {"xsize 4", "ysize 3", "displaysoup no",
                                "soupdir " + soupdir});
    std::vector<std::string> options = {"--no-hall", "--fights", "20"};
    if (shellBattles) options.push_back("--shell-battles");
    QuilloraProcess run(work.path(), logs.file("out"), options);
    EXPECT_EQ(run.wait(seconds(60)), 0) << run.output() << run.errorOutput();
    expectWholeSoup(soupdir, 4, 3, false);
  }
}

TEST_F(HeadlessRunTest, WinRecordsAppearOnlyWithAttraction) {
  for (const bool attraction : {false, true}) {
    SCOPED_TRACE(attraction ? "attraction yes" : "attraction no");
    std::filesystem::remove_all(soupdir());
    start(attraction);
    ASSERT_TRUE(waitForFights(60)) << process_->output();
    deleteStopFile();
    EXPECT_EQ(process_->wait(seconds(60)), 0) << process_->output();
    int withRecord = 0;
    for (const auto& entry : std::filesystem::directory_iterator(soupdir())) {
      const std::string text = slurp(entry.path().string());
      const bool wins = text.find("\r\n;wins ") != std::string::npos;
      EXPECT_EQ(text.find("\r\n;score ") != std::string::npos, wins);
      withRecord += wins ? 1 : 0;
    }
    if (attraction) {
      EXPECT_GT(withRecord, 0);
    } else {
      EXPECT_EQ(withRecord, 0);
    }
    expectWholeSoup(soupdir(), 4, 3, false);
  }
}

// Ctrl-c (and SIGTERM) at random moments of many runs, side by side: sent to
// the program alone, or to its whole process group as a terminal sends it,
// so that it also cuts a battle short. Every run must end by itself with
// its clean-up done, and then by the signal, as a shell expects of a
// program that ctrl-c or SIGTERM ended.
TEST(HeadlessInterruptTest, EveryRunStopsCleanlyWhateverTheMomentOfTheSignal) {
  constexpr int kTrials = 24;
  struct Trial {
    TempDir work;
    TempDir logs;
    std::unique_ptr<QuilloraProcess> process;
    int signal = 0;
  };
  std::vector<Trial> trials(kTrials);
  for (Trial& trial : trials) {
    writeSettings(trial.work.path(),
                  {"xsize 4", "ysize 3", "displaysoup no", "rounds 300"});
    trial.process = std::make_unique<QuilloraProcess>(trial.work.path(),
                                                      trial.logs.file("out"));
  }
  std::mt19937 random(20240601);
  for (int i = 0; i < kTrials; ++i) {
    Trial& trial = trials[static_cast<std::size_t>(i)];
    SCOPED_TRACE("trial " + std::to_string(i));
    ASSERT_TRUE(trial.process->waitForOutput(" vs ", seconds(60)))
        << trial.process->output();
    std::this_thread::sleep_for(milliseconds(random() % 400));
    const int sig = i % 6 == 5 ? SIGTERM : SIGINT;
    trial.signal = sig;
    const int signals = 1 + static_cast<int>(random() % 3);
    for (int k = 0; k < signals; ++k) {
      if (i % 2 == 0) {
        trial.process->signalGroup(sig);
      } else {
        trial.process->signal(sig);
      }
      std::this_thread::sleep_for(milliseconds(random() % 30));
    }
  }
  for (int i = 0; i < kTrials; ++i) {
    Trial& trial = trials[static_cast<std::size_t>(i)];
    SCOPED_TRACE("trial " + std::to_string(i));
    EXPECT_EQ(trial.process->wait(seconds(60)), 128 + trial.signal)
        << trial.process->output();
    EXPECT_FALSE(std::filesystem::exists(trial.work.file("DeleteMe")));
    EXPECT_FALSE(std::filesystem::exists(trial.work.file("qltemp.sco")));
    expectWholeSoup(trial.work.file("soup"), 4, 3, false);
    const std::string output = trial.process->output();
    EXPECT_EQ(output.back(), '\n');
  }
}

}  // namespace
}  // namespace quillora
