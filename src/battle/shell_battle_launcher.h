// The shell path of battles: each run is the battle command line (or the
// benchmark's), started through the shell with its output redirected into
// the work file of its slot. Slot 0 uses the program's score file (or the
// one given) and the benchmark's output file, so that one battle at a time
// runs exactly the command lines it always did.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <utility>

#include "battle/battle_launcher.h"
#include "platform/shell.h"
#include "settings/program_context.h"

namespace quillora {

// The score file of slot: ctx.scoreFile for slot 0, tempbase + ".N.sco" for
// slot N above 0.
std::string slotScoreFile(const ProgramContext& ctx, int slot);

// The benchmark's output file of slot: benchFile for slot 0, benchFile +
// ".N" for slot N above 0.
std::string slotBenchFile(const std::string& benchFile, int slot);

// Where slot 0's runs write: the score file of an evolution battle and the
// output file of a benchmark battle (appended to, as the benchmark's
// command line says; a run's score text is what it added).
struct ShellWorkFiles {
  std::string scoreFile;
  std::string benchFile;
};

// ctx.scoreFile, and tempbase + ".out" as key B has it.
ShellWorkFiles programWorkFiles(const ProgramContext& ctx);

class ShellBattleLauncher final : public BattleLauncher {
 public:
  ShellBattleLauncher(const ProgramContext& ctx, Shell& shell)
      : ShellBattleLauncher(ctx, shell, programWorkFiles(ctx)) {}
  ShellBattleLauncher(const ProgramContext& ctx, Shell& shell,
                      ShellWorkFiles files)
      : ctx_(ctx), shell_(shell), files_(std::move(files)) {}

  // An evolution battle deletes the slot's score file first, so that a run
  // that writes none is never scored from an earlier one; a score file that
  // stays is a run that ended at once without score text.
  std::unique_ptr<RunningBattle> launch(int slot, BattleKind kind,
                                        const std::string& first,
                                        const std::string& second) override;
  // True iff every work file is gone, the one of slot 0's evolution
  // battles among them: it may be gone already (a battle whose command
  // never ran leaves none); only one that stays behind is a failed
  // deletion.
  bool removeWorkFiles() override;

 private:
  const ProgramContext& ctx_;
  Shell& shell_;
  ShellWorkFiles files_;
  std::set<std::string> used_;  // the work files launched into
};

}  // namespace quillora
