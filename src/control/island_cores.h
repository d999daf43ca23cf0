// The cores of an island on a machine it shares with other islands of the
// job. Open MPI binds every process to one core unless told otherwise, which
// leaves the rest of the machine idle; an island bound to fewer cores than
// its share of the machine widens its own mask to that share.
#pragma once

#include <string>
#include <vector>

namespace quillora {

// The share of island localRank of localSize islands on a machine whose
// cores are host: an equal run of consecutive cores (the first islands take
// one more when they do not divide evenly); one core, round robin, when
// there are more islands than cores. REQUIRES: 0 <= localRank < localSize.
std::vector<int> hostShare(const std::vector<int>& host, int localRank,
                           int localSize);

// "0-6", "0,2,4-5": CPUs as taskset and /proc write them.
std::string cpuListText(const std::vector<int>& cpus);

// Widens this process to its share of the host (the cores of the process
// that started it) when its launcher told it its place and it may use fewer
// cores than that share. Returns the line that says so, e.g. "mpirun bound
// island 0 to 1 core: widened to its share of the host's 15, cores 0-7 (of
// 2 islands here)", or "" when nothing was changed.
std::string widenToHostShare(int rank);

}  // namespace quillora
