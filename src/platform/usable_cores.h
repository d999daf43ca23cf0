// How many cores this process may run on: the CPUs of its affinity mask, so
// that taskset, cpusets and container limits count; and the masks of this
// process and of the one that started it, for a process of a parallel job
// that its launcher bound to fewer cores than its share.
#pragma once

#include <optional>
#include <vector>

namespace quillora {

// Returns the number of CPUs the process may be scheduled on, at least 1.
int usableCores();

// The CPUs, ascending, that this process (parent false) or the process that
// started it (parent true) may be scheduled on; empty when unknown.
std::vector<int> affinityCpus(bool parent);

// Lets this process run on exactly cpus. Returns true iff the system agreed.
bool setAffinityCpus(const std::vector<int>& cpus);

// This process's place among the processes of its parallel job on this
// machine, as the launcher (Open MPI's mpirun) tells it.
struct LocalRank {
  int rank = 0;
  int size = 1;
};
// nullopt when no launcher told it.
std::optional<LocalRank> launcherLocalRank();

}  // namespace quillora
