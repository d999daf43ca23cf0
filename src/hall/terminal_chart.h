// The progress chart drawn with characters: the hall's best score and the
// mean of each minute's measured sample against the minutes of evolution,
// as plain text lines for the terminal. Pure data in, text out.
#pragma once

#include <string>
#include <vector>

#include "hall/progress_log.h"

namespace quillora {

inline constexpr char kBestMark = '*';
inline constexpr char kMeanMark = 'o';

// Returns height plot rows (score labels on the left, '*' for the best and
// 'o' for the sample mean, the best on top where both fall), then the time
// axis and its labels: height + 2 lines of at most width characters. No
// lines when no row holds a score.
// REQUIRES: width >= 20, height >= 3.
std::vector<std::string> drawProgressChart(const std::vector<ProgressRow>& rows,
                                           int width, int height);

}  // namespace quillora
