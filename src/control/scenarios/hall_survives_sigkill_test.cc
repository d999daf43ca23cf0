// The real program killed with SIGKILL at a random moment while it keeps its
// hall of fame: the hall holds only whole warriors whose recorded score the
// benchmark confirms, and the next start carries on with it and clears what
// the killed one left behind.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "control/directory_lock.h"
#include "hall/hall_store.h"
#include "hall/progress_log.h"
#include "platform/deadline.h"
#include "platform/system_clock.h"
#include "testing/program_output.h"
#include "testing/program_process.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

std::size_t hallSize(const std::string& dir) {
  return HallStore(dir, 20).entries().size();
}

// Every file in the hall folder is the lock, the progress log with whole
// rows, its chart, a whole hall warrior, or a work file of a process that
// ran there.
void expectWholeHall(const std::string& dir) {
  for (const auto& file : std::filesystem::directory_iterator(dir)) {
    const std::string name = file.path().filename().string();
    const std::string text = slurp(file.path().string());
    SCOPED_TRACE(name);
    if (name == ".lock" || name.starts_with(".work-") ||
        name.starts_with(".tmp-")) {
      continue;
    }
    if (name == "progress.png") {
      EXPECT_TRUE(text.starts_with("\x89PNG"));
      continue;
    }
    if (name == "progress.csv") {
      ASSERT_FALSE(text.empty());
      EXPECT_EQ(text.back(), '\n');
      EXPECT_EQ(std::count(text.begin(), text.end(), '\n'),
                static_cast<long>(readProgress(dir).size() + 1));
      continue;
    }
    const std::optional<HallEntry> entry = parseHallEntry(name, text);
    ASSERT_TRUE(entry.has_value()) << text;
    EXPECT_GE(entry->length, 1);
    EXPECT_TRUE(text.ends_with("\r\n")) << text;
    EXPECT_NE(text.find("\r\nend"), std::string::npos) << text;
  }
}

TEST(HallKillTest, SigkillAtARandomMomentLeavesTheHallWhole) {
  TempDir work;
  TempDir logs;
  writeSettings(work.path(),
                {"displaysoup no", "xsize 8", "ysize 5", "benchrounds 30",
                 "benchdir " + std::string(QUILLORA_SOURCE_DIR) + "/nanotest"});
  const std::string hall = work.file("hall");
  std::mt19937 random(std::random_device{}());

  std::size_t before = 0;
  for (int trial = 0; trial < 3; ++trial) {
    SCOPED_TRACE(trial);
    QuilloraProcess program(work.path(), logs.file("out"));
    ASSERT_TRUE(program.started());
    SystemClock clock;
    const Deadline end(clock, seconds(60));
    while (hallSize(hall) < before + 2 && program.running() && !end.passed()) {
      std::this_thread::sleep_for(milliseconds(20));
    }
    ASSERT_TRUE(program.running()) << program.output();
    std::this_thread::sleep_for(
        milliseconds(std::uniform_int_distribution<int>(0, 400)(random)));
    program.signalGroup(SIGKILL);
    program.wait(seconds(10));
    expectWholeHall(hall);
    before = hallSize(hall);
    ASSERT_GE(before, 2u);
    // The killed run's stop file would keep the next one from starting.
    std::filesystem::remove(work.file("DeleteMe"));
    // A simulator that the hall had just started may hold the directory's
    // lock for a moment longer (it lives in a process group of its own).
    const Deadline free(clock, seconds(10));
    while (!DirectoryLock().acquire(work.path()) && !free.passed()) {
      std::this_thread::sleep_for(milliseconds(10));
    }
  }

  // A run that ends normally clears the work files of the killed ones,
  // writes its row and keeps the warriors of the runs before.
  QuilloraProcess last(work.path(), logs.file("last"));
  ASSERT_TRUE(last.waitForOutput("Gen:", seconds(30))) << last.output();
  std::filesystem::remove(work.file("DeleteMe"));
  EXPECT_EQ(last.wait(seconds(60)), 0) << last.output();
  EXPECT_GE(hallSize(hall), before);
  expectWholeHall(hall);
  for (const auto& file : std::filesystem::directory_iterator(hall)) {
    const std::string name = file.path().filename().string();
    EXPECT_FALSE(name.starts_with(".work-") || name.starts_with(".tmp-"))
        << name;
  }
  EXPECT_EQ(readProgress(hall).size(), 1u) << "the row at the run's end";
  // Standard output holds only the report lines; the hall's line at the end
  // went to standard error, after the line that says what the hall measures
  // against when it is not the broad set (not installed beside this build).
  for (const std::string& line : reportText(last.output(), true)) {
    EXPECT_TRUE(line.empty() || parseReportLine(line)) << line;
  }
  EXPECT_TRUE(std::regex_match(
      last.errorOutput(),
      std::regex(
          R"((Hall of fame measures against .*\n)?hall \d\d:\d\d:\d\d  fights \d+  [\d.]+ fights/s  best [\d.]+ against [^\n]+ rounds  hall/\d{4}-[0-9a-f]{12}\.red\n)")))
      << last.errorOutput();
}

}  // namespace
}  // namespace quillora
