#include "battle/battle_runner.h"

#include "battle/process_battle_set.h"
#include "battle/shell_battle_launcher.h"

namespace quillora {

std::optional<FinishedBattle> runBattle(const ProgramContext& ctx, Shell& shell,
                                        const std::string& first,
                                        const std::string& second,
                                        const std::string& scoreFile) {
  ShellBattleLauncher launcher(ctx, shell, scoreFile);
  ProcessBattleSet battles(ctx.settings, launcher,
                           defaultBattleTimeLimit(ctx.settings));
  battles.start(0, first, second);
  // The set kills the battle on its way out after an interrupt.
  return battles.waitForFinished();
}

}  // namespace quillora
