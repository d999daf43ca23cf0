// The process table as /proc shows it, for tests that must leave no process
// behind.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <vector>

namespace quillora {

// The processes (zombies included) whose process group is group.
std::vector<pid_t> processesInGroup(pid_t group);
// The processes (zombies included) whose parent is parent.
std::vector<pid_t> childrenOf(pid_t parent);

// Waits until no process is left in group, at most deadline (an orphan's
// exit is collected by init a moment after it ends). Returns true iff the
// group is empty.
bool groupEmptiesWithin(pid_t group, std::chrono::milliseconds deadline);

}  // namespace quillora
