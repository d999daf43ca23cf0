#include "control/run_battles.h"

#include "battle/battle_path.h"
#include "battle/process_battle_set.h"

namespace quillora {

std::unique_ptr<BattleSet> runBattlesFor(const ProgramContext& ctx,
                                         Shell& shell,
                                         SimulatorServers* servers,
                                         const CommandLineOptions& options) {
  const BattlePath path = battlePathFor(ctx, servers, options.residentSimulator,
                                        options.battleTimeout);
  return std::make_unique<ProcessBattleSet>(
      ctx.settings, launcherOn(path, ctx, shell, programWorkFiles(ctx)),
      path.limits);
}

}  // namespace quillora
