// --plot: the hall's progress chart drawn by the real gnuplot, and nothing
// else done.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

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
  // The shell is the real one, so gnuplot has to be installed where this runs; the console and
  // clock are fakes, and the fixed seed keeps the random source the same on each call.
  SystemShell shell;
  FakeClock clock;
  MersenneRandom random(1);
  Platform platform{console, shell, clock, random};
  CommandLineOptions options;
  options.plot = true;
  // Just one of the two fields is set, so the other keeps its default and each spelling is tested
  // alone.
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
    // The minute is appended as a single digit, giving 09:41 to 09:43; a tenth row would read
    // 09:410, which is no time.
    row.time = "2026-12-24T09:4" + std::to_string(minute) + ":00";
    row.elapsed = minute * 60;
    row.fights = minute * 1000;
    row.fightsPerSecond = 16.7;
    row.bestScore = 100.0f + minute * 10;
    // Row 2 is given no sampleMean while rows 1 and 3 get 91 and 93, so the chart has to come out
    // of a log with a gap in that series.
    if (minute != 2) row.sampleMean = 90.0f + minute;
    ASSERT_TRUE(appendProgressRow(hall, row));
  }
  for (const bool asFolder : {true, false}) {
    SCOPED_TRACE(asFolder ? "--plot DIR" : "--hall DIR --plot");
    // Without this the second pass could succeed on the picture of the first. On the first pass
    // there is nothing to remove, which is no error.
    std::filesystem::remove(hall + "/progress.png");
    FakeConsole console;
    EXPECT_EQ(plotIn(hall, console, asFolder), kExitSuccess);
    EXPECT_EQ(console.transcript(), "Drew " + hall + "/progress.png\n");
  }
  // The first four bytes of the PNG signature; an empty or missing picture cannot match them.
  EXPECT_EQ(slurp(hall + "/progress.png").substr(0, 4), "\x89PNG");
  // Only the log and its chart: no script or half-drawn picture is left.
  int files = 0;
  for (const auto& file : std::filesystem::directory_iterator(hall)) {
    const std::string name = file.path().filename().string();
    // The lock file is tolerated but not required, hence the lower bound on the count below.
    EXPECT_TRUE(name == "progress.csv" || name == "progress.png" ||
                name == ".lock")
        << name;
    ++files;
  }
  EXPECT_GE(files, 2);
  EXPECT_FALSE(std::filesystem::exists(dir.file("quillora.ini")));
}

// Three rows of a progress log in hall.
void writeRows(const std::string& hall, int rows = 3) {
  // Makes missing parents too, as run1 for run1/hall, and accepts a folder that is already there.
  std::filesystem::create_directories(hall);
  for (int minute = 1; minute <= rows; ++minute) {
    ProgressRow row;
    row.time = "2026-12-24T09:4" + std::to_string(minute) + ":00";
    row.elapsed = minute * 60;
    row.fights = minute * 1000;
    row.bestScore = 100.0f + minute * 10;
    // A failed ASSERT_TRUE returns from this helper alone: the test is marked failed, but its body
    // goes on.
    ASSERT_TRUE(appendProgressRow(hall, row));
  }
}

// The folders are passed on as written, so relative names are resolved against the current
// directory.
int plotFolders(const std::vector<std::string>& dirs, FakeConsole& console) {
  SystemShell shell;
  FakeClock clock;
  MersenneRandom random(1);
  Platform platform{console, shell, clock, random};
  CommandLineOptions options;
  options.plot = true;
  options.plotDirs = dirs;
  return runQuillora(platform, options);
}

// Nothing drawn: the message names the real cause, the same a run names
// for a hall it cannot keep there.
TEST(PlotOptionTest, WhatCannotBeDrawnIsToldWithItsCause) {
  TempDir dir;
  const std::string hall = dir.file("hall");
  const std::string linked = dir.file("linked");
  struct Case {
    const char* what;
    // Run just before the case is plotted, not when the list is built. The cases share one TempDir
    // and their order matters: the last one links to the folder "real" that the one before it
    // makes.
    std::function<void()> make;
    std::string dir;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"a missing folder", [] {}, dir.file("missing"),
       "No chart drawn: there is no folder " + dir.file("missing") + "\n"},
      {"a log without rows",
       [&] { std::filesystem::create_directory(dir.file("empty")); },
       dir.file("empty"),
       "No chart drawn: " + dir.file("empty") +
           "/progress.csv holds no rows\n"},
      {"the chart's name a folder",
       [&] {
         // With three good rows in the log, the folder in the chart's place is the only obstacle
         // left.
         writeRows(hall);
         std::filesystem::create_directory(hall + "/progress.png");
       },
       hall,
       "No chart drawn: " + hall +
           "/progress.png is not a regular file of its own\n"},
      {"the log a link",
       [&] {
         // The link leads to a log that could be drawn, so the refusal comes from the link and not
         // from the contents.
         writeRows(dir.file("real"));
         std::filesystem::create_directory(linked);
         std::filesystem::create_symlink(dir.file("real/progress.csv"),
                                         linked + "/progress.csv");
       },
       linked,
       "No chart drawn: " + linked +
           "/progress.csv is not a regular file of its own\n"},
      {"the hall a link to a folder, which a run refuses too",
       [&] {
         std::filesystem::create_directory_symlink(dir.file("real"),
                                                   dir.file("hall-link"));
       },
       dir.file("hall-link"),
       "No chart drawn: cannot use the folder " + dir.file("hall-link") +
           ": not a folder\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    FakeConsole console;
    EXPECT_EQ(plotIn(c.dir, console), kExitFailure);
    EXPECT_EQ(console.transcript(), c.message);
  }
}

// Run folders stand for their halls; a hall of one row draws no line and
// is named as left out, with why.
TEST(PlotOptionTest, TakesRunFoldersAndNamesWhatItLeavesOut) {
  TempDir dir;
  writeRows(dir.file("run1/hall"));
  writeRows(dir.file("run2/hall"));
  // One row gives a single point, while the other two halls have three each; leaving this one out
  // still counts as success.
  writeRows(dir.file("run3/hall"), 1);
  const std::string here = std::filesystem::current_path().string();
  // From here the relative names work, the messages show them short, and runs.png lands in the
  // temporary folder.
  std::filesystem::current_path(dir.path());
  FakeConsole console;
  const int status = plotFolders({"run1", "run2", "run3"}, console);
  // The current directory belongs to the whole process, so it is put back before the checks, and
  // later tests start where they expect to.
  std::filesystem::current_path(here);
  EXPECT_EQ(status, kExitSuccess);
  EXPECT_EQ(console.transcript(),
            "Left out run3/hall: run3/hall/progress.csv holds one row, too "
            "few for a line\n"
            "Drew runs.png\n");
  EXPECT_EQ(slurp(dir.file("runs.png")).substr(1, 3), "PNG");

  // A fresh console, so the transcript holds this call only. A single run folder gets its chart
  // inside its own hall, not as runs.png in the current directory.
  FakeConsole one;
  EXPECT_EQ(plotIn(dir.file("run1"), one, true), kExitSuccess);
  EXPECT_EQ(one.transcript(), "Drew " + dir.file("run1/hall/progress.png\n"));
}

}  // namespace
}  // namespace quillora
