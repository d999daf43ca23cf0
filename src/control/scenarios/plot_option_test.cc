// --plot: the hall's progress chart drawn by the real gnuplot, and nothing
// else done.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "control/command_line.h"
#include "control/program.h"
#include "hall/progress_log.h"
#include "platform/mersenne_random.h"
#include "platform/system_shell.h"
#include "testing/fake_clock.h"
#include "testing/fake_console.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

// --hall hallDir --plot, or --plot hallDir with asFolder: the same.
int plotIn(const std::string& hallDir, FakeConsole& console,
           bool asFolder = false) {
  SystemShell shell;
  FakeClock clock;
  MersenneRandom random(1);
  Platform platform{console, shell, clock, random};
  CommandLineOptions options;
  options.plot = true;
  if (asFolder) {
    options.plotDirs = {hallDir};
  } else {
    options.hallDir = hallDir;
  }
  return runQuillora(platform, options);
}

TEST(PlotOptionTest, DrawsTheProgressLogAsAPngAndEnds) {
  TempDir dir;
  const std::string hall = dir.file("hall");
  std::filesystem::create_directory(hall);
  for (int minute = 1; minute <= 3; ++minute) {
    ProgressRow row;
    row.time = "2026-12-24T09:4" + std::to_string(minute) + ":00";
    row.elapsed = minute * 60;
    row.fights = minute * 1000;
    row.fightsPerSecond = 16.7;
    row.bestScore = 100.0f + minute * 10;
    if (minute != 2) row.sampleMean = 90.0f + minute;
    ASSERT_TRUE(appendProgressRow(hall, row));
  }
  for (const bool asFolder : {true, false}) {
    SCOPED_TRACE(asFolder ? "--plot DIR" : "--hall DIR --plot");
    std::filesystem::remove(hall + "/progress.png");
    FakeConsole console;
    EXPECT_EQ(plotIn(hall, console, asFolder), kExitSuccess);
    EXPECT_EQ(console.transcript(), "Drew " + hall + "/progress.png\n");
  }
  EXPECT_EQ(slurp(hall + "/progress.png").substr(0, 4), "\x89PNG");
  // Only the log and its chart: no script or half-drawn picture is left.
  int files = 0;
  for (const auto& file : std::filesystem::directory_iterator(hall)) {
    const std::string name = file.path().filename().string();
    EXPECT_TRUE(name == "progress.csv" || name == "progress.png" ||
                name == ".lock")
        << name;
    ++files;
  }
  EXPECT_GE(files, 2);
  EXPECT_FALSE(std::filesystem::exists(dir.file("quillora.ini")));
}

TEST(PlotOptionTest, WithoutRowsNothingIsDrawnAndTheExitSaysSo) {
  TempDir dir;
  for (const bool folder : {false, true}) {
    SCOPED_TRACE(folder);
    const std::string hall = dir.file(folder ? "empty" : "missing");
    if (folder) std::filesystem::create_directory(hall);
    FakeConsole console;
    EXPECT_EQ(plotIn(hall, console), kExitFailure);
    EXPECT_EQ(console.transcript(),
              "No chart drawn: " + hall +
                  "/progress.csv holds no rows, or gnuplot is missing\n");
    EXPECT_FALSE(std::filesystem::exists(hall + "/progress.png"));
  }
}

}  // namespace
}  // namespace quillora
