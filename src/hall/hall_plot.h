// The hall's progress chart as a picture: the progress log drawn by gnuplot
// into a PNG in the hall folder (best score and the measured sample's mean
// against the minutes of evolution).
#pragma once

#include <string>

#include "platform/shell.h"

namespace quillora {

inline constexpr const char* kProgressChartName = "progress.png";

// Draws the progress log of dir into dir/progress.png, replacing the old
// chart whole. Returns true iff the chart was written; false when the log
// has no rows or gnuplot is missing or failed.
bool plotProgress(Shell& shell, const std::string& dir);

// Why a run cannot keep its hall's log and chart in dir, "" when it can:
// the check of the folder (made when missing), its lock, progress.csv and
// progress.png, that a run makes at its start and the chart before it
// draws. Throws FileError when a descriptor or disk space runs out.
std::string hallFilesProblem(const std::string& dir);

// The hall folder that a chart of dir draws: dir/hall when dir is a run's
// folder (no progress log of its own, a hall/ in it), else dir.
std::string plotHallFolder(const std::string& dir);

// Why the chart of the hall in dir cannot be drawn, "" when it can: a
// folder that is missing, or the problem of hallFilesProblem.
std::string hallChartProblem(const std::string& dir);

}  // namespace quillora
