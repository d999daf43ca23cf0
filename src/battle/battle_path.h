// The way battles are fought, settled once where a run (or the hall, or the
// benchmark) starts: on the resident servers of the set-up's pmars where
// the battle commands are its ordinary ones and it answers as a server,
// else through the shell exactly as the commands say; and the one time
// limit of every battle. Every battle set of the program is made over a
// launcher made here.
#pragma once

#include <memory>
#include <optional>

#include "battle/battle_launcher.h"
#include "battle/process_battle_set.h"
#include "battle/server_battle_launcher.h"
#include "battle/shell_battle_launcher.h"
#include "platform/shell.h"
#include "platform/simulator_server.h"
#include "settings/program_context.h"

namespace quillora {

struct BattlePath {
  // Where the resident servers come from; nullptr: the shell.
  SimulatorServers* servers = nullptr;
  // The resident path's options; nullopt: the shell.
  std::optional<ResidentOptions> resident;
  BattleTimeLimits limits;
};

// servers: nullptr, or resident false (--shell-battles), for the shell.
// battleTimeout: --battle-timeout, 0 for the limits derived from the
// rounds. Asks the set-up's pmars once when it may take the battles.
BattlePath battlePathFor(const ProgramContext& ctx, SimulatorServers* servers,
                         bool resident, double battleTimeout);

// A launcher on path; the shell's runs write into files, and run through
// shell. background: resident servers that yield the processor (the
// hall's). ctx and shell must outlive it.
std::unique_ptr<BattleLauncher> launcherOn(const BattlePath& path,
                                           const ProgramContext& ctx,
                                           Shell& shell, ShellWorkFiles files,
                                           bool background = false);

}  // namespace quillora
