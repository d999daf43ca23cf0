/*
 * Settles how battles are fought in two steps: battlePathFor decides once from the settings and
 * the simulator asked for, and launcherOn turns that decision into a launcher as often as needed.
 * Each choice falls back to a plainer one, from built-in to resident to shell, so the launcher
 * made can be plainer than the path, and than the line battlePathLine gives for it.
 */
#include "battle/battle_path.h"

#include <random>
#include <utility>

#include "battle/battle_route.h"
#include "battle/builtin_battle_launcher.h"
#include "battle/warrior_loader.h"
#include "platform/program_listing.h"

namespace quillora {
BattlePath battlePathFor(const ProgramContext& ctx, SimulatorServers* servers,
                         Simulator simulator, double battleTimeout) {
  BattlePath path;
  path.limits = battleTimeLimits(ctx.settings, battleTimeout);
  if (servers != nullptr && simulator != Simulator::kShell) {
    path.resident = residentOptionsFor(ctx, *servers);
    if (path.resident) {
      // Set only together with resident, so a path with builtin true has both; launcherOn relies
      // on this when it dereferences them.
      path.servers = servers;
      path.builtin = simulator == Simulator::kBuiltin;
    }
  }
  return path;
}

std::string battlePathLine(const BattlePath& path) {
  if (path.builtin) {
    return "Battles: the built-in simulator (pmars for what it cannot load)";
  }
  if (path.resident) return "Battles: the resident pmars";
  return "Battles: pmars through the shell";
}

std::unique_ptr<BattleLauncher> launcherOn(
    const BattlePath& path, const ProgramContext& ctx, Shell& shell,
    ShellWorkFiles files, bool background,
    std::function<std::uint64_t()> seeds) {
  if (path.servers == nullptr || !path.resident) {
    return std::make_unique<ShellBattleLauncher>(ctx, shell, std::move(files));
  }
  auto resident = std::make_unique<ServerBattleLauncher>(
      *path.servers, kSetUpSimulator, ctx.settings.pmars, *path.resident,
      path.limits, background);
  if (!path.builtin) return resident;
  const std::optional<mars::BattleOptions> evolution =
      builtinOptions(path.resident->evolution);
  const std::optional<mars::BattleOptions> benchmark =
      builtinOptions(path.resident->benchmark);
  // Both kinds assemble their warriors alike: the same core and lengths.
  const std::optional<mars::BattleOptions>& assembly =
      evolution ? evolution : benchmark;
  // One kind with usable options is enough; with neither, the resident launcher fights alone
  // although path.builtin is set.
  if (!assembly) return resident;
  if (!seeds) {
    // The shared pointer lets copies of the function draw on one sequence instead of each
    // repeating the same seeds.
    seeds = [engine = std::make_shared<std::mt19937_64>(
                 std::random_device()())] { return (*engine)(); };
  }
  return std::make_unique<BuiltinBattleLauncher>(
      BuiltinBattleLauncher::Commands{path.resident->evolution,
                                      path.resident->benchmark},
      ctx.settings.pmars,
      std::make_unique<WarriorLoader>(std::make_unique<ExecProgramListing>(),
                                      kSetUpSimulator, *assembly),
      std::move(resident), std::move(seeds));
}

}  // namespace quillora
