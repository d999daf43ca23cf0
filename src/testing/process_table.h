// The process table as /proc shows it, for tests that must leave no process
// behind.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <vector>

namespace quillora {

// The processes (zombies included) whose process group is group.
std::vector<pid_t> processesInGroup(pid_t group);
// The processes of group that are neither stopped nor ended.
std::vector<pid_t> runningInGroup(pid_t group);
// The processes (zombies included) whose parent is parent.
std::vector<pid_t> childrenOf(pid_t parent);

// The processor time (user and system, in clock ticks) that process pid has
// had so far, or -1 when there is no such process.
long cpuTicksOf(pid_t pid);

// Waits until no process is left in group, at most deadline (an orphan's
// exit is collected by init a moment after it ends). Returns true iff the
// group is empty.
bool groupEmptiesWithin(pid_t group, std::chrono::milliseconds deadline);

}  // namespace quillora
