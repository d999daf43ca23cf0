/*
 * Checks the progress log through real files in temporary folders: the exact bytes written, what
 * the readers accept, and how rows lie across 4096-byte blocks. sampleRow supplies the rows, told
 * apart by their fight count alone. The last test kills a writing process to see that only whole
 * lines remain. The note test also runs gnuplot through the system shell, so it needs that program
 * installed.
 */
#include "tools/hall/progress_log.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "base/text_file.h"
#include "platform/system_shell.h"
#include "testing/temp_dir.h"
#include "tools/hall/hall_plot.h"

namespace quillora {
namespace {

// The values fit the decimals the log keeps, such as 41.25 with two places and 186.4 with one, so
// a row read back compares equal to this one.
ProgressRow sampleRow(long fights) {
  ProgressRow row;
  row.time = "2026-12-24T09:41:07";
  row.elapsed = 60;
  row.fights = fights;
  row.fightsPerSecond = 41.25;
  row.bestScore = 186.4f;
  row.sampleBest = 150;
  row.sampleMean = 110.5f;
  row.sampleSize = 12;
  row.species = 30;
  row.meanLength = 4.5;
  return row;
}

TEST(ProgressLogTest, RowsAreAppendedUnderOneHeaderAndReadBack) {
  TempDir dir;
  ProgressRow empty = sampleRow(20);
  empty.bestScore.reset();
  empty.sampleBest.reset();
  empty.sampleMean.reset();
  empty.sampleSize = 0;
  ASSERT_TRUE(appendProgressRow(dir.path(), sampleRow(10)));
  ASSERT_TRUE(appendProgressRow(dir.path(), empty));
  // Scores that are not set show as adjacent commas, while the sample size of 0 is still written
  // as a number.
  EXPECT_EQ(slurp(dir.file("progress.csv")),
            "time,elapsed_s,fights,fights_per_s,best_score,sample_best,"
            "sample_mean,sample_size,species,mean_length\n"
            "2026-12-24T09:41:07,60,10,41.25,186.4,150.0,110.5,12,30,4.50\n"
            "2026-12-24T09:41:07,60,20,41.25,,,,0,30,4.50\n");
  EXPECT_EQ(readProgress(dir.path()),
            (std::vector<ProgressRow>{sampleRow(10), empty}));
  EXPECT_TRUE(readProgress(dir.file("missing")).empty());
  EXPECT_FALSE(appendProgressRow(dir.file("missing"), sampleRow(1)));
}

TEST(ProgressLogTest, ANoteStandsBeforeItsRowAndTheReadersPassOverIt) {
  TempDir dir;
  ASSERT_TRUE(appendProgressRow(dir.path(), sampleRow(10), "seed 42"));
  ASSERT_TRUE(appendProgressRow(dir.path(), sampleRow(20)));
  EXPECT_EQ(
      slurp(dir.file("progress.csv")),
      std::string(kProgressHeader) +
          "\n# seed 42\n"
          "2026-12-24T09:41:07,60,10,41.25,186.4,150.0,110.5,12,30,4.50\n"
          "2026-12-24T09:41:07,60,20,41.25,186.4,150.0,110.5,12,30,4.50\n");
  EXPECT_EQ(readProgress(dir.path()),
            (std::vector<ProgressRow>{sampleRow(10), sampleRow(20)}));
  SystemShell shell;
  ASSERT_TRUE(plotProgress(shell, dir.path())) << "gnuplot skips the note";
  // The first four bytes of the PNG signature. The hex escape ends at P, which is no hex digit.
  EXPECT_TRUE(slurp(dir.file("progress.png")).starts_with("\x89PNG"));
}

TEST(ProgressLogTest, LinesThatAreNotRowsAreSkipped) {
  const std::string good =
      "2026-12-24T09:41:07,60,10,41.25,186.4,150.0,110.5,12,30,4.50";
  EXPECT_TRUE(parseProgressLine(good));
  EXPECT_TRUE(parseProgressLine(good + "\r"));
  // In turn: ten fields that are words, an empty line, seven fields, eleven fields, an empty time,
  // and a number with a letter behind it.
  for (const std::string& bad :
       {std::string(kProgressHeader), std::string(""),
        std::string("2026-12-24T09:41:07,60,10,41.25,186.4,150.0,110.5"),
        good + ",7", std::string(",60,10,41.25,186.4,150.0,110.5,12,30,4.50"),
        std::string("t,6x,10,41.25,186.4,150.0,110.5,12,30,4.50")}) {
    EXPECT_FALSE(parseProgressLine(bad)) << bad;
  }
}

TEST(ProgressLogTest, ARowThatWouldCrossABlockFollowsAFillerLine) {
  const std::string row = progressLine(sampleRow(7));
  const struct {
    std::size_t size;  // of the log before the row
    std::string filler;
  } cases[] = {
      {4086, "#        \n"},   {4095, "\n"}, {4094, "#\n"},
      {4096 - row.size(), ""}, {8192, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    TempDir dir;
    // Header, newline, a run of # and a last newline add up to exactly c.size bytes, hence the 2
    // taken off.
    const std::string before =
        std::string(kProgressHeader) + "\n" +
        std::string(c.size - kProgressHeader.size() - 2, '#') + "\n";
    spit(dir.file("progress.csv"), before);
    ASSERT_TRUE(appendProgressRow(dir.path(), sampleRow(7)));
    EXPECT_EQ(slurp(dir.file("progress.csv")), before + c.filler + row);
    EXPECT_EQ(readProgress(dir.path()), std::vector<ProgressRow>{sampleRow(7)});
  }
}

// A process appending rows as fast as it can, killed at a random moment,
// leaves only whole rows (and whole filler lines) under the header.
TEST(ProgressLogTest, SigkillAtARandomMomentLeavesNoHalfRow) {
  std::mt19937 random(std::random_device{}());
  for (int trial = 0; trial < 20; ++trial) {
    TempDir dir;
    const pid_t child = ::fork();
    if (child == 0) {
      // The child never leaves this loop, so it cannot run on into the rest of the test; only the
      // signal ends it.
      for (long n = 1;; ++n) appendProgressRow(dir.path(), sampleRow(n));
    }
    // Must come before the kill: a failed fork gives -1, and kill(-1) would signal every process
    // the user may signal.
    ASSERT_GT(child, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(
        std::uniform_int_distribution<int>(500, 50000)(random)));
    ::kill(child, SIGKILL);
    // Waiting for the child to be gone makes sure that nothing is still being written when the log
    // is read.
    int status = 0;
    ::waitpid(child, &status, 0);

    const std::string csv = slurp(dir.file("progress.csv"));
    if (csv.empty()) continue;  // killed before its first row
    ASSERT_EQ(csv.back(), '\n');
    long rows = 0;
    LineCursor lines(csv);
    std::string_view line;
    ASSERT_TRUE(lines.next(line));
    EXPECT_EQ(line, kProgressHeader);
    while (lines.next(line)) {
      if (line.empty() || line.front() == '#') continue;
      ++rows;
      // The child numbers its rows from 1, so the fight count must equal the position; a lost,
      // repeated or torn row shows up here.
      EXPECT_EQ(parseProgressLine(line), sampleRow(rows)) << line;
    }
    EXPECT_EQ(readProgress(dir.path()).size(), static_cast<std::size_t>(rows));
  }
}

}  // namespace
}  // namespace quillora
