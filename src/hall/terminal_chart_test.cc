/*
 * Checks the chart by its exact text or its label columns: a full grid with both marks, inputs
 * with no score or just one, and the time labels of a short span.
 */
#include "hall/terminal_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace quillora {
namespace {

ProgressRow row(double elapsed, std::optional<float> best,
                std::optional<float> mean) {
  ProgressRow r;
  // Not = "t": inlined here, that makes GCC 12 warn of a false overlap.
  r.time.assign(1, 't');
  r.elapsed = elapsed;
  r.bestScore = best;
  r.sampleMean = mean;
  return r;
}

TEST(TerminalChartTest, BestAndMeanAgainstMinutesOnALabelledGrid) {
  const std::vector<ProgressRow> rows = {row(0, 100, 100), row(60, 150, 110),
                                         row(120, 200, std::nullopt)};
  // Width 22 leaves 14 plot columns. The mean 110 at 60 seconds goes to column lround(0.5 * 13) =
  // 7 and, as lround(0.1 * 4) is 0, to the bottom line. At time 0 best and mean are equal, and the
  // best's mark shows.
  const std::vector<std::string> expected = {
      " 200.0 |             *", "       |",
      "       |       *",       "       |",
      " 100.0 |*      o",       "       +--------------",
      "        0 min    2 min",
  };
  std::vector<std::string> lines = drawProgressChart(rows, 22, 5);
  for (std::string& line : lines) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
  }
  EXPECT_EQ(lines, expected);
}

TEST(TerminalChartTest, RowsWithoutScoresDrawNothingAndOneRowDrawsOnePoint) {
  EXPECT_TRUE(
      drawProgressChart({row(0, std::nullopt, std::nullopt)}, 40, 4).empty());
  EXPECT_TRUE(drawProgressChart({}, 40, 4).empty());
  const std::vector<std::string> lines =
      drawProgressChart({row(30, 120, std::nullopt)}, 30, 3);
  ASSERT_EQ(lines.size(), 5u);
  std::string plotted;
  // The first eight characters, label and axis bar, are cut off so that only plot cells are
  // counted.
  for (int i = 0; i < 3; ++i) plotted += lines[i].substr(8);
  EXPECT_EQ(std::count(plotted.begin(), plotted.end(), '*'), 1) << plotted;
  // One score has no range of its own, so the labels show 120 widened by half a point each way.
  EXPECT_EQ(lines[0].substr(0, 8), " 120.5 |");
  EXPECT_EQ(lines[2].substr(0, 8), " 119.5 |");
}

// The time axis of a run shorter than its labels' minutes tells minutes and
// seconds, never "1 min" at both ends.
TEST(TerminalChartTest, AShortSpanIsLabelledInMinutesAndSeconds) {
  const std::vector<std::string> lines =
      drawProgressChart({row(60, 100, 90), row(75, 110, 95)}, 40, 3);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "        1:00 min                1:15 min");
}

}  // namespace
}  // namespace quillora
