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

}  // namespace quillora
