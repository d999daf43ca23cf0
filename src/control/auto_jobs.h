// -j auto: as many battles in flight as the cores a soup may use, less the
// core that the hall of fame's measuring thread keeps for itself.
#pragma once

#include <string>

namespace quillora {

// Returns the battles in flight for cores cores: one per core, less one
// when the hall is kept and measures on a whole core of its own (from four
// cores on; below, it measures only part of the time); at least 1.
int autoJobs(int cores, bool hall);

// The start-up line that says what -j auto chose, e.g. "-j auto: 14
// battles in flight on 15 cores, one left to the hall of fame".
std::string autoJobsLine(int jobs, int cores);

}  // namespace quillora
