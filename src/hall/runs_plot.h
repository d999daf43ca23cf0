// Several runs side by side: one chart with a line per hall folder, its
// best score over the minutes of evolution, and a mark where the run was
// started again.
#pragma once

#include <string>
#include <vector>

#include "hall/progress_log.h"
#include "platform/shell.h"

namespace quillora {

// The chart of several runs, drawn into the working folder.
inline constexpr const char* kRunsChartName = "runs.png";

// Returns the indices of the rows that a restarted run wrote first: rows
// where more wall-clock time passed since the row before than seconds of
// evolution (the program was not running in between).
std::vector<std::size_t> restartRows(const std::vector<ProgressRow>& rows);

// The gnuplot script that draws the data files (one per run, named after
// its folder in titles) into png.
std::string runsPlotScript(const std::vector<std::string>& titles,
                           const std::vector<std::string>& dataFiles,
                           const std::string& png);

// Draws the progress logs of dirs into png, replacing it whole. Returns
// the folders left out, each with why (a log of fewer than two rows with a
// best score draws no line); the chart is drawn iff drawn is set.
struct LeftOutRun {
  std::string dir;
  std::string reason;  // e.g. "hall/progress.csv holds one row"
  bool operator==(const LeftOutRun&) const = default;
};
struct RunsPlot {
  bool drawn = false;
  std::vector<LeftOutRun> leftOut;
};
RunsPlot plotRuns(Shell& shell, const std::vector<std::string>& dirs,
                  const std::string& png);

}  // namespace quillora
