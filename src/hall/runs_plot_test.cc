/*
 * Checks the restart rule on rows built by hand, then plotRuns on real folders, once with a shell
 * that only records the command and once with the real gnuplot. The recording run can look at the
 * script and data files in passing, the real one shows that gnuplot accepts them. RunsPlotFolders
 * prepares the logs for both and works inside the temporary folder.
 */
#include "hall/runs_plot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "platform/system_shell.h"
#include "testing/recording_shell.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

// Sets only what the chart and the restart rule use; the other fields keep their defaults.
ProgressRow row(const std::string& time, double elapsed, float best) {
  ProgressRow r;
  r.time = time;
  r.elapsed = elapsed;
  r.bestScore = best;
  return r;
}

TEST(RunsPlotTest, ARestartIsWhereTheClockRanOnWithoutEvolution) {
  struct Case {
    const char* what;
    std::vector<ProgressRow> rows;
    std::vector<std::size_t> restarts;
  };
  const Case cases[] = {
      {"one run, rows a minute apart",
       {row("2026-12-24T09:00:00", 60, 100),
        row("2026-12-24T09:01:00", 120, 110),
        row("2026-12-24T09:01:15", 135.4, 112)},
       {}},
      {"stopped at 09:01:15, started again at 09:05",
       {row("2026-12-24T09:00:00", 60, 100),
        row("2026-12-24T09:01:15", 135, 110),
        row("2026-12-24T09:06:04", 195, 115),
        row("2026-12-24T09:07:04", 255, 118)},
       {2}},
      // The start-up pause alone is three seconds.
      {"restarted at once, over midnight",
       {row("2026-12-24T23:59:50", 600, 100),
        row("2026-12-25T00:00:54", 660, 101)},
       {1}},
      {"a row whose time does not read",
       {row("x", 60, 1), row("y", 600, 2)},
       {}},
  };
  // The 15 s between the last rows of the first case come with 15.4 s of evolution, a gap of -0.4,
  // which is no restart. Over midnight 64 s pass for 60 s of evolution, and the 4 s left over are
  // more than the 2 allowed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(restartRows(c.rows), c.restarts);
  }
}

class RunsPlotFolders : public ::testing::Test {
 protected:
  // Makes two logs of three rows a minute apart, run-a rising from 101 to 103 and run-b falling
  // from 149 to 147. Run-b's fourth row comes 300 s after its third with only 60 s more of
  // evolution, so it alone is a restart.
  void SetUp() override {
    for (const char* run : {"run-a", "run-b"}) {
      std::filesystem::create_directory(dir_.file(run));
    }
    for (int minute = 1; minute <= 3; ++minute) {
      const std::string time =
          "2026-12-24T09:0" + std::to_string(minute) + ":00";
      ASSERT_TRUE(appendProgressRow(dir_.file("run-a"),
                                    row(time, minute * 60, 100.0f + minute)));
      ASSERT_TRUE(appendProgressRow(dir_.file("run-b"),
                                    row(time, minute * 60, 150.0f - minute)));
    }
    // run-b was stopped and started again four minutes later.
    ASSERT_TRUE(appendProgressRow(dir_.file("run-b"),
                                  row("2026-12-24T09:08:00", 240, 160)));
    // plotRuns puts its work files into the working folder, so the test moves there; the folders
    // can then be named "run-a" and "run-b", which also become the titles.
    here_ = std::filesystem::current_path().string();
    std::filesystem::current_path(dir_.path());
  }
  // Goes back before dir_ is destroyed, so that the process does not stand in a folder that is
  // going away and later tests start where this one did.
  void TearDown() override { std::filesystem::current_path(here_); }

  TempDir dir_;
  std::string here_;
};

// The script gnuplot is given: one line per folder, titled with it, and the
// restart marks of the folder that has one.
TEST_F(RunsPlotFolders, DrawsOneLinePerFolderAndMarksTheRestart) {
  std::string script;
  std::vector<std::string> data;
  // The files are read while the command "runs", because they are gone once plotRuns returns.
  RecordingShell shell([&](const std::string& command) {
    // The script's name is the quoted text at the command's end: what follows the first quote,
    // less the closing one.
    const std::string file = command.substr(command.find('\'') + 1);
    script = slurp(file.substr(0, file.size() - 1));
    for (int i = 0; i < 2; ++i) {
      data.push_back(slurp(dir_.file(".runs-" + std::to_string(::getpid()) +
                                     "-" + std::to_string(i) + ".dat")));
    }
  });
  const RunsPlot plot = plotRuns(shell, {"run-a", "run-b"}, "runs.png");
  ASSERT_EQ(shell.commands().size(), 1u);
  EXPECT_FALSE(plot.drawn) << "the recording shell draws nothing";
  // Matches only the parts that draw lines: those for the restart points say "using 1:($3" and so
  // do not count as titles.
  const std::regex line(
      R"('[^']*' using 1:2 with lines linetype \d linewidth 2 title '([^']*)')");
  std::vector<std::string> titles;
  for (auto it = std::sregex_iterator(script.begin(), script.end(), line);
       it != std::sregex_iterator(); ++it) {
    titles.push_back((*it)[1]);
  }
  EXPECT_EQ(titles, (std::vector<std::string>{"run-a", "run-b"})) << script;
  ASSERT_EQ(data.size(), 2u);
  // Minutes, best score and restart mark: 60 s become 1.000, and only run-b's row at 240 s carries
  // a 1.
  EXPECT_EQ(data[0], "1.000 101.0 0\n2.000 102.0 0\n3.000 103.0 0\n");
  EXPECT_EQ(data[1],
            "1.000 149.0 0\n2.000 148.0 0\n3.000 147.0 0\n4.000 160.0 1\n");
  // No work file stays behind.
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
    EXPECT_TRUE(entry.is_directory()) << entry.path();
  }
}

// Run-c has no log at all and run-d a single row, so both are left out, in the order given, while
// the chart is still drawn from the other two.
TEST_F(RunsPlotFolders, RealGnuplotDrawsOnePictureAndWhatIsLeftOutIsTold) {
  std::filesystem::create_directory(dir_.file("run-c"));
  std::filesystem::create_directory(dir_.file("run-d"));
  ASSERT_TRUE(appendProgressRow(dir_.file("run-d"),
                                row("2026-12-24T09:01:00", 60, 120)));
  SystemShell shell;
  const RunsPlot plot =
      plotRuns(shell, {"run-a", "run-b", "run-c", "run-d"}, "runs.png");
  EXPECT_TRUE(plot.drawn);
  EXPECT_EQ(
      plot.leftOut,
      (std::vector<LeftOutRun>{
          {"run-c", "run-c/progress.csv holds no rows"},
          {"run-d", "run-d/progress.csv holds one row, too few for a line"}}));
  // Skips the first byte of the PNG signature, which is not a letter.
  EXPECT_EQ(slurp(dir_.file("runs.png")).substr(1, 3), "PNG");
}

}  // namespace
}  // namespace quillora
