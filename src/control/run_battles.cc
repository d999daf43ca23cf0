/*
 * Picks the battle path once and builds the battle set from its launcher and limits, with a seed
 * function only when a random source is given.
 */
#include "control/run_battles.h"

#include <cstdint>
#include <functional>
#include <utility>

#include "battle/battle_path.h"
#include "battle/process_battle_set.h"

namespace quillora {

std::unique_ptr<BattleSet> runBattlesFor(const ProgramContext& ctx,
                                         Shell& shell,
                                         SimulatorServers* servers,
                                         const CommandLineOptions& options,
                                         RandomSource* random) {
  const BattlePath path =
      battlePathFor(ctx, servers, options.simulator, options.battleTimeout);
  std::function<std::uint64_t()> seeds;
  if (random != nullptr) {
    seeds = [random] {
      // Two draws of 24 bits each.
      const auto bits = [random] {
        return static_cast<std::uint64_t>(random->next() * 16777216.0f);
      };
      // Drawn in a statement of its own, since the operands of | have no fixed order and a seeded
      // run must repeat; bits 1 then 2 give 1 * 16777216 + 2 = 16777218.
      const std::uint64_t high = bits();
      return high << 24 | bits();
    };
  }
  return std::make_unique<ProcessBattleSet>(
      ctx.settings,
      launcherOn(path, ctx, shell, programWorkFiles(ctx), false,
                 std::move(seeds)),
      path.limits);
}

}  // namespace quillora
