#include "battle/battle_path.h"

#include <utility>

#include "battle/battle_route.h"

namespace quillora {

BattlePath battlePathFor(const ProgramContext& ctx, SimulatorServers* servers,
                         bool resident, double battleTimeout) {
  BattlePath path;
  path.limits = battleTimeLimits(ctx.settings, battleTimeout);
  if (servers != nullptr && resident) {
    path.resident = residentOptionsFor(ctx, *servers);
    if (path.resident) path.servers = servers;
  }
  return path;
}

std::unique_ptr<BattleLauncher> launcherOn(const BattlePath& path,
                                           const ProgramContext& ctx,
                                           Shell& shell, ShellWorkFiles files,
                                           bool background) {
  if (path.servers != nullptr && path.resident) {
    return std::make_unique<ServerBattleLauncher>(
        *path.servers, kSetUpSimulator, ctx.settings.pmars, *path.resident,
        path.limits, background);
  }
  return std::make_unique<ShellBattleLauncher>(ctx, shell, std::move(files));
}

}  // namespace quillora
