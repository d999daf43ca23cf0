// The working files that warrior replacements go through, in the soup
// directory under names no cell can have. Each holds the text it replaced
// until the next replacement through it, so that a run reuses a few files
// instead of making a new one per replacement; the run removes them when it
// ends.
#pragma once

#include <string>

#include "settings/program_context.h"

namespace quillora {

inline constexpr const char* kWinnerTempName = "winner.tmp";
inline constexpr const char* kChildTempName = "child.tmp";
inline constexpr const char* kRandomTempName = "random.tmp";
inline constexpr const char* kMigrantTempName = "migrant.tmp";
// With writers, a file the run needs before a writer has taken it.
inline constexpr const char* kLandingTempName = "landing.tmp";

// The working files of a run's writers (written_behind_cells.h), one each:
// writer1.tmp, writer2.tmp, ...
inline constexpr int kMaxCellWriters = 4;
std::string cellWriterTempName(int writer);

// Removes the working files; one that cannot be removed (missing, or
// something else by that name) is left as it is.
void removeSoupTempFiles(const ProgramContext& ctx);

}  // namespace quillora
