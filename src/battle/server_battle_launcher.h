// The resident path of battles: each simulator run goes as its argument list
// to the resident simulator of its slot (one server per slot, started at
// the slot's first battle), and the output it answers with is the score
// text, read by the same score reader as a score file. The program takes
// this path only for the ordinary command of the set-up's simulator, so
// the text is the one the score file would have held.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/battle_launcher.h"
#include "platform/simulator_server.h"
#include "platform/try_timer.h"
#include "settings/program_context.h"

namespace quillora {

class ServerBattleLauncher final : public BattleLauncher {
 public:
  // options: the battle command's options (serverBattleOptions). Each run
  // gets two tries of half of timeLimitSeconds, the battle set's limit.
  ServerBattleLauncher(SimulatorServers& servers, std::string program,
                       std::string displayName,
                       std::vector<std::string> options,
                       double timeLimitSeconds);

  std::unique_ptr<RunningBattle> launch(int slot, const std::string& first,
                                        const std::string& second) override;

 private:
  SimulatorServers& servers_;
  std::string program_;
  std::string displayName_;
  std::vector<std::string> options_;
  double tryLimitSeconds_;
  // A slot's server, and the timer of its battles' tries.
  struct Slot {
    std::unique_ptr<SimulatorServer> server;
    std::unique_ptr<TryTimer> timer;
  };
  std::vector<Slot> slots_;
};

// The resident path for ctx's battles, or null when they take the shell: a
// battle command other than the ordinary one of the set-up's simulator, or
// a simulator there that does not answer as a server (one installed before
// it had the server mode). Asks a server of its own once, and waits.
std::unique_ptr<BattleLauncher> serverLauncherFor(const ProgramContext& ctx,
                                                  SimulatorServers& servers,
                                                  double timeLimitSeconds);

}  // namespace quillora
