// Scores of one simulator run, and the win record of a battle's winner:
// ";wins" and ";score" lines in its warrior file, rewritten whole through
// the run's store (written at once, through winner.tmp in the soup
// directory).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "soup/cell_store.h"

namespace quillora {

struct RunScores {
  float first = 0;
  float second = 0;
};

// The raw scores of a battle of rounds rounds, read after the first
// "scores " (case-sensitive) of each line, a missing number reading as 0;
// nullopt iff either line has no "scores " or a score lies outside what the
// rounds allow (below 0, above 3 points a round, or not a number).
std::optional<RunScores> readRunScores(std::string_view line1,
                                       std::string_view line2, float rounds);

// Counts one more win for the warrior at winnerPath and folds winnerScore
// into its average score: an existing ";wins N" line becomes N + 1 and a
// ";score S" line the floor of the running mean; a file without them gets
// ";wins 1" and ";score" + winnerScore appended. The file is replaced whole
// through cells, so it is never seen part-written or missing. Returns the text
// now in the winner file. Throws FileError on any file failure, leaving the
// winner file as it was. knownText is the winner file's text when the caller
// has read it already. The file is read and replaced through cells.
std::string recordWin(CellStore& cells, const std::string& winnerPath,
                      float winnerScore,
                      std::optional<std::string_view> knownText = std::nullopt);

}  // namespace quillora
