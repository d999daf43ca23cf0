// How many cores this process may run on: the CPUs of its affinity mask, so
// that taskset, cpusets and container limits count.
#pragma once

namespace quillora {

// Returns the number of CPUs the process may be scheduled on, at least 1.
int usableCores();

}  // namespace quillora
