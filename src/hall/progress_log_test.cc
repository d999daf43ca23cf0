/*
 * Checks the progress log, mostly through real files in temporary folders. Rows go in through
 * appendProgressRow, or a whole log is laid down as raw bytes with spit; they are checked as exact
 * bytes with slurp and as values through the readers. The rows come from sampleRow, which varies
 * the number of fights alone, so that number tells which row a reader returned. Several tests lay
 * down logs that are cut short or hold foreign text, and the last one kills a real writer.
 */
#include "hall/progress_log.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "base/text_file.h"
#include "hall/hall_plot.h"
#include "platform/system_shell.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

// The values are chosen to survive printing and reading: 186.4, 150 and 110.5 need one decimal at
// most, 41.25 and 4.5 two. ProgressRow's == compares exactly, so a value with more digits than the
// log prints would come back changed and fail the tests that compare rows.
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
  // With neither a best nor a sample the three optional fields are printed empty, so four commas
  // stand between 41.25 and the sample size 0. Reading must turn them back into nullopt, not into
  // 0, for the rows to compare equal.
  empty.bestScore.reset();
  empty.sampleBest.reset();
  empty.sampleMean.reset();
  empty.sampleSize = 0;
  ASSERT_TRUE(appendProgressRow(dir.path(), sampleRow(10)));
  ASSERT_TRUE(appendProgressRow(dir.path(), empty));
  EXPECT_EQ(slurp(dir.file("progress.csv")),
            "time,elapsed_s,fights,fights_per_s,best_score,sample_best,"
            "sample_mean,sample_size,species,mean_length\n"
            "2026-12-24T09:41:07,60,10,41.25,186.4,150.0,110.5,12,30,4.50\n"
            "2026-12-24T09:41:07,60,20,41.25,,,,0,30,4.50\n");
  EXPECT_EQ(readProgress(dir.path()),
            (std::vector<ProgressRow>{sampleRow(10), empty}));
  EXPECT_TRUE(readProgress(dir.file("missing")).empty());
  // Appending creates the file but not its folder, so a missing folder is a failure, whereas
  // reading from one just gives no rows.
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
  // Runs the real gnuplot through the system's shell, since only gnuplot itself can show that the
  // "#" line does not break the chart's data.
  ASSERT_TRUE(plotProgress(shell, dir.path())) << "gnuplot skips the note";
  EXPECT_TRUE(slurp(dir.file("progress.png")).starts_with("\x89PNG"));
}

TEST(ProgressLogTest, LinesThatAreNotRowsAreSkipped) {
  const std::string good =
      "2026-12-24T09:41:07,60,10,41.25,186.4,150.0,110.5,12,30,4.50";
  EXPECT_TRUE(parseProgressLine(good));
  // A carriage return left from a CRLF line end does not spoil the last number.
  EXPECT_TRUE(parseProgressLine(good + "\r"));
  // A row has exactly ten fields, a time that is not empty and numbers that read to their end: the
  // cases have seven fields, eleven fields, an empty time and "6x" as the elapsed seconds.
  for (const std::string& bad :
       {std::string(kProgressHeader), std::string(""),
        std::string("2026-12-24T09:41:07,60,10,41.25,186.4,150.0,110.5"),
        good + ",7", std::string(",60,10,41.25,186.4,150.0,110.5,12,30,4.50"),
        std::string("t,6x,10,41.25,186.4,150.0,110.5,12,30,4.50")}) {
    EXPECT_FALSE(parseProgressLine(bad)) << bad;
  }
}

// Blocks are 4096 bytes here, and the row for 7 fights is 60 bytes long. After 4086 bytes it would
// run over the boundary, so a filler of "#", eight spaces and a line feed takes the 10 bytes left
// and the row starts at 4096. With one byte left the filler is a bare line feed. A row that starts
// at 4036 ends exactly at the boundary and needs none, nor does one that starts at 8192.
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
    // Header, its line feed, a line of "#" and that line's line feed add up to exactly c.size
    // bytes; the 2 taken off are the two line feeds.
    const std::string before =
        std::string(kProgressHeader) + "\n" +
        std::string(c.size - kProgressHeader.size() - 2, '#') + "\n";
    spit(dir.file("progress.csv"), before);
    ASSERT_TRUE(appendProgressRow(dir.path(), sampleRow(7)));
    EXPECT_EQ(slurp(dir.file("progress.csv")), before + c.filler + row);
    EXPECT_EQ(readProgress(dir.path()), std::vector<ProgressRow>{sampleRow(7)});
  }
}

// Whatever the log ends with, only its last whole row is the last row, read
// from the end whatever lies before it.
TEST(ProgressLogTest, TheLastRowIsTheLastWholeRowWhateverFollows) {
  const std::string header = std::string(kProgressHeader) + "\n";
  const std::string one = progressLine(sampleRow(100));
  const std::string two = progressLine(sampleRow(200));
  // At 200 KiB the line is meant to be longer than a piece read from the end, so that the search
  // for a row has to go on through several pieces.
  const std::string longLine = std::string(200 * 1024, 'x') + "\n";
  const struct {
    const char* what;
    std::string log;
    // The fights of the row expected, nullopt when the log holds no whole row.
    std::optional<long> fights;
  } cases[] = {
      {"no log", "", std::nullopt},
      {"a header alone", header, std::nullopt},
      {"rows", header + one + two, 200},
      {"a half row", header + one + two.substr(0, two.size() - 3), 100},
      {"a half row that reads as a row",
       header + one + two.substr(0, two.size() - 2), 100},
      {"filler after the row", header + one + "#     \n", 100},
      {"a long line after the row", header + one + longLine, 100},
      {"a long half line after the row", header + one + longLine + "2026,1",
       100},
      {"a row across a piece's start",
       header + std::string(64 * 1024 - 10 - header.size(), '#') + "\n" + one,
       100},
      {"a first row without a header", one, 100},
      {"garbage without a line feed", std::string(1000, '\0'), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    // For the empty text no file is written at all, so that case tests a missing log, not an empty
    // one.
    if (!c.log.empty()) spit(dir.file("progress.csv"), c.log);
    const std::optional<ProgressRow> last = lastProgressRow(dir.path());
    // Stops the case on a mismatch, so that c.fights holds a value wherever last does and can be
    // read below.
    ASSERT_EQ(last.has_value(), c.fights.has_value());
    if (last) {
      EXPECT_EQ(last->fights, *c.fights);
    }
  }
}

// A log that ends in the middle of a line gets its rows after that line is
// ended as no row: nothing glued on, nothing of the old text lost.
TEST(ProgressLogTest, ARowIsAppendedAfterALineFeedWhateverTheLogHeld) {
  const std::string header = std::string(kProgressHeader) + "\n";
  const std::string one = progressLine(sampleRow(100));
  // The first text ends in "4.5" instead of "4.50" and its line feed, so it would read as a row if
  // it were simply ended. The "#" put before the line feed makes the field "4.5#", which is no
  // number. The two zero bytes need the explicit length, as a C string would end at the first.
  // That log is not empty, so it gets no header either.
  for (const std::string& held : {header + one.substr(0, one.size() - 2),
                                  header + "garbage", std::string("\0\0", 2)}) {
    TempDir dir;
    spit(dir.file("progress.csv"), held);
    ASSERT_TRUE(appendProgressRow(dir.path(), sampleRow(7)));
    EXPECT_EQ(slurp(dir.file("progress.csv")),
              held + "#\n" + progressLine(sampleRow(7)));
    EXPECT_EQ(lastProgressRow(dir.path()), sampleRow(7));
  }
}

// A long log is sampled at evenly spaced places: in order, the first and
// the last row among them, and no more than asked for and the last.
TEST(ProgressLogTest, ALongLogIsSampledInOrderWithItsLastRow) {
  TempDir dir;
  std::string log = std::string(kProgressHeader) + "\n";
  long rows = 0;
  // Grows the log past three times kWholeLogBytes, well beyond the size up to which progressSample
  // returns every row.
  while (log.size() <= 3 * kWholeLogBytes)
    log += progressLine(sampleRow(++rows));
  spit(dir.file("progress.csv"), log);
  const std::vector<ProgressRow> sample = progressSample(dir.path(), 100);
  // The places lie about 31 KB apart and a row takes some 60 bytes, so neighbouring places find
  // different rows. The upper bound is the 100 asked for and the last row. The first place falls
  // on the header, and the first whole row after it is row 1.
  ASSERT_GE(sample.size(), 90u);
  EXPECT_LE(sample.size(), 101u);
  EXPECT_EQ(sample.front().fights, 1);
  EXPECT_EQ(sample.back().fights, rows);
  for (std::size_t i = 1; i < sample.size(); ++i) {
    EXPECT_GT(sample[i].fights, sample[i - 1].fights) << i;
  }
  // A short log is read whole.
  TempDir small;
  spit(small.file("progress.csv"), std::string(kProgressHeader) + "\n" +
                                       progressLine(sampleRow(1)) +
                                       progressLine(sampleRow(2)));
  // Both rows come back although only one was asked for: maxRows does not limit a log that is read
  // whole.
  EXPECT_EQ(progressSample(small.path(), 1),
            (std::vector<ProgressRow>{sampleRow(1), sampleRow(2)}));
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
    // Must stand before the kill: a failed fork returns -1, and kill with -1 signals every process
    // the user may signal.
    ASSERT_GT(child, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(
        std::uniform_int_distribution<int>(500, 50000)(random)));
    ::kill(child, SIGKILL);
    // Waiting for the child's end makes sure that nothing is written while the log is read, and
    // leaves no zombie behind.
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
      // The child numbers its rows from 1 without gaps, so comparing with the count so far also
      // finds a row that is lost, doubled or out of order.
      EXPECT_EQ(parseProgressLine(line), sampleRow(rows)) << line;
    }
    EXPECT_EQ(readProgress(dir.path()).size(), static_cast<std::size_t>(rows));
  }
}

}  // namespace
}  // namespace quillora
