// The shell path of battles: each run is the battle command line, started
// through the shell with its output redirected into the score file of its
// slot. Slot 0 uses the program's score file (or the one given), so that
// one battle at a time runs exactly the command lines it always did.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "battle/battle_launcher.h"
#include "platform/shell.h"
#include "settings/program_context.h"

namespace quillora {

// The score file of slot: ctx.scoreFile for slot 0, tempbase + ".N.sco" for
// slot N above 0.
std::string slotScoreFile(const ProgramContext& ctx, int slot);

class ShellBattleLauncher final : public BattleLauncher {
 public:
  ShellBattleLauncher(const ProgramContext& ctx, Shell& shell)
      : ShellBattleLauncher(ctx, shell, ctx.scoreFile) {}
  // Slot 0 writes into firstScoreFile.
  ShellBattleLauncher(const ProgramContext& ctx, Shell& shell,
                      std::string firstScoreFile)
      : ctx_(ctx), shell_(shell), firstScoreFile_(std::move(firstScoreFile)) {}

  // Deletes the slot's score file first, so that a run that writes none is
  // never scored from an earlier one; a score file that stays is a run that
  // ended at once without score text.
  std::unique_ptr<RunningBattle> launch(int slot, const std::string& first,
                                        const std::string& second) override;

 private:
  const ProgramContext& ctx_;
  Shell& shell_;
  std::string firstScoreFile_;
};

}  // namespace quillora
