// The resident path of battles: each simulator run goes as its argument list
// to the resident simulator of its slot (one server per slot, started at
// the slot's first battle), and the output it answers with is the score
// text, read by the same score reader as a score file. The program takes
// this path only for the ordinary command of the set-up's simulator, so
// the text is the one the score file would have held.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/battle_launcher.h"
#include "battle/process_battle_set.h"
#include "platform/simulator_server.h"
#include "platform/try_timer.h"
#include "settings/program_context.h"

namespace quillora {

// The options of each kind of battle, after the program name and before
// the two warriors.
struct ResidentOptions {
  std::vector<std::string> evolution;  // serverBattleOptions
  std::vector<std::string> benchmark;  // serverBenchOptions
};

class ServerBattleLauncher final : public BattleLauncher {
 public:
  // Each run gets two tries of half of its kind's time limit, the battle
  // set's. background: servers that yield the processor to the run's
  // (SimulatorServers::makeBackground), as the hall's do.
  ServerBattleLauncher(SimulatorServers& servers, std::string program,
                       std::string displayName, ResidentOptions options,
                       BattleTimeLimits limits, bool background = false);

  std::unique_ptr<RunningBattle> launch(int slot, BattleKind kind,
                                        const std::string& first,
                                        const std::string& second) override;

 private:
  SimulatorServers& servers_;
  std::string program_;
  std::string displayName_;
  ResidentOptions options_;
  BattleTimeLimits limits_;
  bool background_;
  // A slot's server, and the timer of its battles' tries.
  struct Slot {
    std::unique_ptr<SimulatorServer> server;
    std::unique_ptr<TryTimer> timer;
  };
  std::vector<Slot> slots_;
};

// The options of the resident path for ctx's battles, or nullopt when they
// take the shell: a battle command other than the ordinary one of the
// set-up's simulator, or a simulator there that does not answer as a
// server (one installed before it had the server mode). Asks a server of
// its own once, and waits. The one place that settles whether battles go
// to the set-up's pmars.
std::optional<ResidentOptions> residentOptionsFor(const ProgramContext& ctx,
                                                  SimulatorServers& servers);

}  // namespace quillora
