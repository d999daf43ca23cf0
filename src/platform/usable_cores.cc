/*
 * Counts the CPUs in the affinity mask, falling back to the hardware count, then to 1 when neither
 * is known.
 */
#include "platform/usable_cores.h"

#include <sched.h>

#include <thread>

namespace quillora {

int usableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) == 0) {
    const int count = CPU_COUNT(&set);
    if (count > 0) return count;
  }
  const unsigned cores = std::thread::hardware_concurrency();
  return cores > 0 ? static_cast<int>(cores) : 1;
}

}  // namespace quillora
