/*
 * Takes the state letter from a process's stat line under /proc, and waits for a list of processes
 * by reading it again every 10 ms.
 */
#include "testing/process_liveness.h"

#include <fstream>
#include <sstream>
#include <thread>

#include "platform/deadline.h"
#include "platform/system_clock.h"

namespace quillora {

bool processAlive(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  // The state follows the command name, which is in parentheses.
  const std::size_t close = line.rfind(')');
  // In "7 (a) b) S 1" the last ")" is at index 7 and the state at 9. A line too short to hold a
  // state counts as not alive.
  if (close == std::string::npos || close + 2 >= line.size()) return false;
  return line[close + 2] != 'Z' && line[close + 2] != 'X';
}

std::vector<pid_t> waitUntilGone(const std::vector<pid_t>& pids,
                                 std::chrono::milliseconds deadline) {
  SystemClock clock;
  const Deadline end(clock, deadline);
  for (;;) {
    std::vector<pid_t> alive;
    for (const pid_t pid : pids) {
      if (processAlive(pid)) alive.push_back(pid);
    }
    // The check comes before the deadline, so even a zero deadline gets one full pass.
    if (alive.empty() || end.passed()) return alive;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

std::vector<pid_t> pidsInFile(const std::string& path) {
  std::ifstream in(path);
  std::vector<pid_t> pids;
  long pid = 0;
  while (in >> pid) pids.push_back(static_cast<pid_t>(pid));
  return pids;
}

}  // namespace quillora
