#include "hall/measuring_share.h"

#include <algorithm>

namespace quillora {

double measuringDutyCycle(unsigned cores) {
  if (cores >= 4) return 1;
  if (cores >= 2) return 0.5;
  return 0.2;
}

int measuringServers(unsigned cores, int jobs) {
  // Where the hall measures all the time, at least two: one server beside
  // 14 battles on 15 cores examined 0.4 to 1.0 of what the hall through the
  // shell did, two 1.4 to 1.7 at 0.93 of the run's speed.
  const int fewest = measuringDutyCycle(cores) >= 1 ? 2 : 1;
  return std::clamp((static_cast<int>(cores) - jobs - 2) / 2, fewest, 6);
}

}  // namespace quillora
