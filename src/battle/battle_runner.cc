#include "battle/battle_runner.h"

#include "battle/process_battle_set.h"
#include "battle/shell_battle_launcher.h"

namespace quillora {

std::optional<BattleScores> runBattle(const ProgramContext& ctx, Shell& shell,
                                      const std::string& first,
                                      const std::string& second) {
  ShellBattleLauncher launcher(ctx, shell);
  ProcessBattleSet battles(ctx.settings, launcher,
                           defaultBattleTimeLimit(ctx.settings));
  battles.start(0, first, second);
  const std::optional<FinishedBattle> done = battles.waitForFinished();
  if (!done) return std::nullopt;  // the set kills the battle on its way out
  return done->scores;
}

}  // namespace quillora
