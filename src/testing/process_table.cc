/*
 * Scans /proc and picks processes by the fields of their stat lines. processesWhere does the
 * walking and parsing, and the functions that list processes differ only in the test they pass to
 * it. groupEmptiesWithin repeats such a scan until it finds nothing. Processes come and go during
 * a scan, so a list is not a snapshot of one moment.
 */
#include "testing/process_table.h"

#include <dirent.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "platform/deadline.h"
#include "platform/system_clock.h"

namespace quillora {
namespace {

// The processes whose state, parent and process group pass keep.
std::vector<pid_t> processesWhere(
    const std::function<bool(char state, long parent, long group)>& keep) {
  std::vector<pid_t> found;
  DIR* proc = ::opendir("/proc");
  if (proc == nullptr) return found;
  while (const dirent* entry = ::readdir(proc)) {
    const std::string name = entry->d_name;
    // Only names made of digits are processes, which also means that stol below gets a number.
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream in("/proc/" + name + "/stat");
    std::string stat;
    // A process can end between the listing and this read; it is skipped.
    if (!std::getline(in, stat)) continue;
    // pid (comm) state ppid pgrp ...: the command may hold blanks and ")".
    const std::size_t close = stat.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    long parent = 0;
    long group = 0;
    // keep runs only after all three fields were read, so it never judges the zeros set above.
    if (std::sscanf(stat.c_str() + close + 1, " %c %ld %ld", &state, &parent,
                    &group) == 3 &&
        keep(state, parent, group)) {
      found.push_back(static_cast<pid_t>(std::stol(name)));
    }
  }
  ::closedir(proc);
  return found;
}

}  // namespace

std::vector<pid_t> processesInGroup(pid_t group) {
  return processesWhere([group](char, long, long g) { return g == group; });
}

std::vector<pid_t> runningInGroup(pid_t group) {
  return processesWhere([group](char state, long, long g) {
    return g == group && state != 'T' && state != 'Z' && state != 'X';
  });
}

std::vector<pid_t> childrenOf(pid_t parent) {
  return processesWhere([parent](char, long p, long) { return p == parent; });
}

long cpuTicksOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  if (!std::getline(in, stat)) return -1;
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  // After the command: state and ten more fields, then utime and stime.
  long user = 0;
  long system = 0;
  // Starred conversions are skipped and not counted, so a full match returns 2.
  if (std::sscanf(stat.c_str() + close + 1,
                  " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %ld %ld", &user,
                  &system) != 2) {
    return -1;
  }
  return user + system;
}

bool groupEmptiesWithin(pid_t group, std::chrono::milliseconds deadline) {
  SystemClock clock;
  const Deadline end(clock, deadline);
  // Zombies count here, so an ended process holds the group open until it is reaped.
  while (!processesInGroup(group).empty()) {
    if (end.passed()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace quillora
