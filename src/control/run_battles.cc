/*
 * Settles the time limit, then tries for a server launcher and falls back to the shell, and hands
 * the launcher to one battle set.
 */
#include "control/run_battles.h"

#include <utility>

#include "battle/process_battle_set.h"
#include "battle/server_battle_launcher.h"
#include "battle/shell_battle_launcher.h"

namespace quillora {

std::unique_ptr<BattleSet> runBattlesFor(const ProgramContext& ctx,
                                         Shell& shell,
                                         SimulatorServers* servers,
                                         const CommandLineOptions& options) {
  // A battleTimeout of 0 or less selects the default worked out from the settings.
  const double timeLimit = options.battleTimeout > 0
                               ? options.battleTimeout
                               : defaultBattleTimeLimit(ctx.settings);
  std::unique_ptr<BattleLauncher> launcher;
  if (servers != nullptr && options.residentSimulator) {
    launcher = serverLauncherFor(ctx, *servers, timeLimit);
  }
  // Still null when servers were not asked for or serverLauncherFor returned none; the set needs a
  // launcher either way.
  if (launcher == nullptr) {
    launcher = std::make_unique<ShellBattleLauncher>(ctx, shell);
  }
  return std::make_unique<ProcessBattleSet>(ctx.settings, std::move(launcher),
                                            timeLimit);
}

}  // namespace quillora
