/*
 * Gives each island on a machine its part of the host's cores and widens the process's CPU mask to
 * it. hostShare() and cpuListText() are plain arithmetic and text, while widenToHostShare() asks
 * the platform for the masks and sets the new one.
 */
#include "control/island_cores.h"

#include <algorithm>

#include "platform/usable_cores.h"

namespace quillora {

std::vector<int> hostShare(const std::vector<int>& host, int localRank,
                           int localSize) {
  if (host.empty()) return {};
  const auto cores = static_cast<int>(host.size());
  if (localSize >= cores) {
    return {host[static_cast<std::size_t>(localRank % cores)]};
  }
  const int each = cores / localSize;
  const int extra = cores % localSize;
  // Each earlier island with an extra core moves the start by one. With 9 cores and 2 islands,
  // each is 4 and extra 1: island 0 takes positions 0 to 4, island 1 starts at 4 + 1 = 5 and takes
  // 4.
  const int first = localRank * each + std::min(localRank, extra);
  const int count = each + (localRank < extra ? 1 : 0);
  return {host.begin() + first, host.begin() + first + count};
}

std::string cpuListText(const std::vector<int>& cpus) {
  std::string text;
  for (std::size_t i = 0; i < cpus.size();) {
    std::size_t j = i;
    while (j + 1 < cpus.size() && cpus[j + 1] == cpus[j] + 1) ++j;
    // i is the start of a run and j its last element; only neighbours in the list are compared, so
    // the list should be ascending.
    if (!text.empty()) text += ",";
    text += std::to_string(cpus[i]);
    if (j > i) {
      text += '-';
      text += std::to_string(cpus[j]);
    }
    i = j + 1;
  }
  return text;
}

std::string widenToHostShare(int rank) {
  const std::optional<LocalRank> place = launcherLocalRank();
  if (!place) return "";
  const std::vector<int> own = affinityCpus(false);
  const std::vector<int> host = affinityCpus(true);
  const std::vector<int> share = hostShare(host, place->rank, place->size);
  // A mask already as large as the share is left alone, so this step never narrows a process.
  if (own.empty() || share.size() <= own.size()) return "";
  if (!setAffinityCpus(share)) return "";
  return "mpirun bound island " + std::to_string(rank) + " to " +
         std::to_string(own.size()) + (own.size() == 1 ? " core" : " cores") +
         ": widened to its share of the host's " + std::to_string(host.size()) +
         ", cores " + cpuListText(share) + " (of " +
         std::to_string(place->size) + " islands here)";
}

}  // namespace quillora
