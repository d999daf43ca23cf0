// The win record of a battle's winner: ";wins" and ";score" lines in its
// warrior file, rewritten through winner.tmp in the soup directory.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "control/context.h"

namespace quillora {

struct RunScores {
  float first = 0;
  float second = 0;
};

// The raw scores after the first "scores " of each line; nullopt when either
// line has none.
std::optional<RunScores> readRunScores(std::string_view line1,
                                       std::string_view line2);

// Counts one more win for the warrior at winnerPath and folds winnerScore
// into its average score. Throws FileError on any file failure.
void recordWin(const Context& ctx, const std::string& winnerPath,
               float winnerScore);

}  // namespace quillora
