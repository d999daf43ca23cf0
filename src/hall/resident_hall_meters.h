// The real meters of a hall: each run's HallMeter on resident simulators
// when the settings' pmars is the set-up's one and answers as a server,
// else through a background shell of its own.
#pragma once

#include <memory>

#include "hall/warrior_meter.h"
#include "platform/simulator_server.h"

namespace quillora {

class ResidentHallMeters final : public WarriorMeters {
 public:
  // servers: where the meters get their resident simulators, serverCount
  // of them each; nullptr: every meter measures through the shell.
  ResidentHallMeters(SimulatorServers* servers, int serverCount)
      : servers_(servers), serverCount_(serverCount) {}

  std::unique_ptr<WarriorMeter> meterFor(
      const Settings& settings, const HallYardstick& yardstick) override;

 private:
  SimulatorServers* const servers_;
  const int serverCount_;
};

}  // namespace quillora
