/*
 * Scales scores and times onto a grid of characters and returns it as text lines. A first pass
 * over the rows finds the lowest and highest score, which fix the vertical scale; the first and
 * last row fix the horizontal one. A second pass marks the grid, and only then are labels and axis
 * put around it.
 */
#include "hall/terminal_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace quillora {
namespace {

constexpr int kLabelWidth = 7;  // "  186.4" before the axis

// Pads to six characters, so 186.4 becomes " 186.4"; the blank the caller adds fills the seven
// columns.
std::string label(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%*.1f", kLabelWidth - 1, value);
  return text;
}

// "1:15 min".
std::string minutesAndSeconds(double seconds) {
  const long whole = static_cast<long>(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld min", whole / 60, whole % 60);
  return text;
}

}  // namespace

std::vector<std::string> drawProgressChart(const std::vector<ProgressRow>& rows,
                                           int width, int height) {
  double low = std::numeric_limits<double>::max();
  double high = std::numeric_limits<double>::lowest();
  for (const ProgressRow& row : rows) {
    for (const std::optional<float>& v : {row.bestScore, row.sampleMean}) {
      if (!v) continue;
      low = std::min(low, static_cast<double>(*v));
      high = std::max(high, static_cast<double>(*v));
    }
  }
  // Bounds still crossed mean that no score was seen. That covers empty rows too, so front() and
  // back() below have a row to read.
  if (low > high) return {};
  // A flat range would make mark divide by zero. A lone score of 120 gets the range 119.5 to 120.5
  // and lands at mid-height.
  if (high - low < 1) {
    low -= 0.5;
    high += 0.5;
  }
  const double first = rows.front().elapsed;
  const double last = rows.back().elapsed;
  const int plotWidth = width - kLabelWidth - 1;
  std::vector<std::string> grid(static_cast<std::size_t>(height),
                                std::string(plotWidth, ' '));
  const auto mark = [&](double elapsed, float score, char c) {
    const double across =
        last > first ? (elapsed - first) / (last - first) : 0.0;
    const int column =
        std::clamp(static_cast<int>(std::lround(across * (plotWidth - 1))), 0,
                   plotWidth - 1);
    const double up = (score - low) / (high - low);
    const int line = std::clamp(
        height - 1 - static_cast<int>(std::lround(up * (height - 1))), 0,
        height - 1);
    char& cell =
        grid[static_cast<std::size_t>(line)][static_cast<std::size_t>(column)];
    // Rows close in time share a column, so a later row's mean could otherwise cover an earlier
    // best.
    if (cell != kBestMark) cell = c;
  };
  for (const ProgressRow& row : rows) {
    if (row.sampleMean) mark(row.elapsed, *row.sampleMean, kMeanMark);
    if (row.bestScore) mark(row.elapsed, *row.bestScore, kBestMark);
  }

  std::vector<std::string> lines;
  for (int i = 0; i < height; ++i) {
    std::string prefix(kLabelWidth, ' ');
    if (i == 0) prefix = label(high) + " ";
    if (i == height - 1) prefix = label(low) + " ";
    prefix.resize(kLabelWidth, ' ');
    lines.push_back(prefix + "|" + grid[static_cast<std::size_t>(i)]);
  }
  lines.push_back(std::string(kLabelWidth, ' ') + "+" +
                  std::string(plotWidth, '-'));
  std::string from = std::to_string(static_cast<long>(first / 60)) + " min";
  std::string to = std::to_string(static_cast<long>(last / 60)) + " min";
  // A span within one minute's labels is told in minutes and seconds.
  if (from == to && last > first) {
    from = minutesAndSeconds(first);
    to = minutesAndSeconds(last);
  }
  std::string axis(static_cast<std::size_t>(width), ' ');
  axis.replace(kLabelWidth + 1, from.size(), from);
  // The end label is left out unless at least three blanks part it from the start label.
  if (to.size() + from.size() + kLabelWidth + 3 <
      static_cast<std::size_t>(width)) {
    axis.replace(static_cast<std::size_t>(width) - to.size(), to.size(), to);
  }
  while (!axis.empty() && axis.back() == ' ') axis.pop_back();
  lines.push_back(axis);
  return lines;
}

}  // namespace quillora
