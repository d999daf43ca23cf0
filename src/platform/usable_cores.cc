/*
 * Turns the scheduler's affinity masks into a count or a list of CPU ids, applies such a list, and
 * reads a local rank from two environment variables. The functions share no state, and failure
 * shows in the result: a fallback count, an empty list, false or nullopt.
 */
#include "platform/usable_cores.h"

#include <sched.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace quillora {
namespace {

std::optional<int> wholeFromEnvironment(const char* name) {
  const char* const text = std::getenv(name);
  if (text == nullptr) return std::nullopt;
  int value = 0;
  const char* const end = text + std::strlen(text);
  const auto [stop, error] = std::from_chars(text, end, value);
  // from_chars takes no leading space or plus sign, and the number must fill the text: "4" gives
  // 4, while "", "+4" and "4x" give nullopt.
  if (error != std::errc() || stop != end || stop == text) return std::nullopt;
  return value;
}

}  // namespace

int usableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) == 0) {
    const int count = CPU_COUNT(&set);
    if (count > 0) return count;
  }
  // Reached when the mask cannot be read, as when the kernel's is larger than cpu_set_t.
  // hardware_concurrency may return 0, hence the 1.
  const unsigned cores = std::thread::hardware_concurrency();
  return cores > 0 ? static_cast<int>(cores) : 1;
}

std::vector<int> affinityCpus(bool parent) {
  cpu_set_t set;
  CPU_ZERO(&set);
  const pid_t pid = parent ? ::getppid() : 0;
  std::vector<int> cpus;
  if (::sched_getaffinity(pid, sizeof set, &set) != 0) return cpus;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (CPU_ISSET(cpu, &set)) cpus.push_back(cpu);
  }
  return cpus;
}

bool setAffinityCpus(const std::vector<int>& cpus) {
  cpu_set_t set;
  CPU_ZERO(&set);
  for (const int cpu : cpus) {
    if (cpu >= 0 && cpu < CPU_SETSIZE) CPU_SET(cpu, &set);
  }
  return !cpus.empty() && ::sched_setaffinity(0, sizeof set, &set) == 0;
}

std::optional<LocalRank> launcherLocalRank() {
  const std::optional<int> rank =
      wholeFromEnvironment("OMPI_COMM_WORLD_LOCAL_RANK");
  const std::optional<int> size =
      wholeFromEnvironment("OMPI_COMM_WORLD_LOCAL_SIZE");
  // Ranks count from 0: 3 of 4 passes, 4 of 4 gives nullopt.
  if (!rank || !size || *size < 1 || *rank < 0 || *rank >= *size) {
    return std::nullopt;
  }
  return LocalRank{*rank, *size};
}

}  // namespace quillora
