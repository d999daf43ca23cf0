// Whether processes whose ids a test knows are still alive, as /proc tells
// (a zombie, which only waits to be reaped, counts as gone), and waiting a
// while for them to go.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace quillora {

// True iff process pid exists and is not a zombie.
bool processAlive(pid_t pid);

// Waits until none of pids is alive, at most deadline. Returns the ones
// still alive then.
std::vector<pid_t> waitUntilGone(const std::vector<pid_t>& pids,
                                 std::chrono::milliseconds deadline);

// The process ids written in a file, one a line (as a script writes $$).
std::vector<pid_t> pidsInFile(const std::string& path);

}  // namespace quillora
