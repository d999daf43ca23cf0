#include "engine/new_warrior.h"

#include <optional>

#include "base/text_file.h"
#include "battle/battle_runner.h"
#include "platform/interrupts.h"

namespace quillora {
namespace {

// The run's own ways of being stopped, checked between test attempts so that
// a test warrior no random warrior can beat does not hold the run forever.
bool stopRequested(const ProgramContext& ctx, Console& console) {
  if (interruptCount() != 0) return true;
  if (!canOpenForReading(ctx.settings.deletefile)) return true;
  return console.readKey() == std::string(1, kEsc);
}

}  // namespace

NewWarrior makeTestedWarrior(const ProgramContext& ctx, Console& console,
                             Shell& shell, RandomSource& random,
                             const CellFile& cell) {
  for (;;) {
    NewWarrior warrior = writeRandomWarrior(ctx, random, cell);
    const std::optional<BattleScores> scores =
        runBattle(ctx, shell, cell.path, ctx.settings.testwarrior);
    if (scores && scores->firstScore >= ctx.settings.mintestscore) {
      return warrior;
    }
    if (!scores || stopRequested(ctx, console)) {
      warrior.stopsRun = true;
      return warrior;
    }
  }
}

NewWarrior newCellWarrior(const ProgramContext& ctx, Console& console,
                          Shell& shell, RandomSource& random,
                          const CellFile& cell) {
  return ctx.settings.testnew != 0
             ? makeTestedWarrior(ctx, console, shell, random, cell)
             : writeRandomWarrior(ctx, random, cell);
}

}  // namespace quillora
