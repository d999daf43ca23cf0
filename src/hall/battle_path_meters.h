// The real meters of a hall: each run's HallMeter fights on the battle path
// settled at the run's start (battle_path.h), the built-in simulator or the
// resident pmars where the settings' pmars is the set-up's one, else a
// background shell of its own.
#pragma once

#include <memory>

#include "battle/battle_path.h"
#include "hall/warrior_meter.h"
#include "platform/simulator_server.h"

namespace quillora {

class BattlePathMeters final : public WarriorMeters {
 public:
  // servers: where the resident simulators come from (nullptr: the
  // shell); slots: the battles a meter keeps in flight at once;
  // simulator: the path asked for (--simulator); battleTimeout: seconds a
  // battle may take (--battle-timeout), 0 for the limit derived from the
  // rounds.
  BattlePathMeters(SimulatorServers* servers, int slots, Simulator simulator,
                   double battleTimeout)
      : servers_(servers),
        slots_(slots),
        simulator_(simulator),
        battleTimeout_(battleTimeout) {}

  std::unique_ptr<WarriorMeter> meterFor(const ProgramContext& ctx,
                                         const HallYardstick& yardstick,
                                         const std::string& workFile) override;

 private:
  SimulatorServers* const servers_;
  const int slots_;
  const Simulator simulator_;
  const double battleTimeout_;
};

}  // namespace quillora
