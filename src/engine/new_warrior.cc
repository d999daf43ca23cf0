/*
 * Fills a cell with random warriors, either one written untested or one after another until a test
 * battle is passed. Each attempt overwrites the cell's file and then fights it, so a failed
 * warrior is simply replaced by the next.
 */
#include "engine/new_warrior.h"

#include <optional>

#include "base/text_file.h"
#include "platform/interrupts.h"

namespace quillora {
namespace {

// The run's own ways of being stopped, checked between test attempts so that
// a test warrior no random warrior can beat does not hold the run forever.
bool stopRequested(const ProgramContext& ctx, Console& console) {
  if (interruptCount() != 0) return true;
  if (!canOpenForReading(ctx.settings.deletefile)) return true;
  // Takes one key per call, so Esc typed behind two other keys is seen only after the third failed
  // attempt.
  return console.readKey() == std::string(1, kEsc);
}

}  // namespace

FilledCell makeTestedWarrior(const ProgramContext& ctx, Console& console,
                             BattleSet& battles, RandomSource& random,
                             const CellFile& cell, int slot) {
  for (;;) {
    FilledCell filled;
    filled.warrior = writeRandomWarrior(ctx, random, cell);
    const std::optional<FinishedBattle> done =
        battles.fightAlone(slot, cell.path, ctx.settings.testwarrior);
    if (done && done->scores &&
        done->scores->firstScore >= ctx.settings.mintestscore) {
      return filled;
    }
    if (done && !done->scores) filled.failure = done->failure;
    // An empty done ends the run without a failure to tell. stopRequested stands last, so no key
    // is consumed when the battle itself has already ended the run.
    if (!done || filled.failure || stopRequested(ctx, console)) {
      filled.stopsRun = true;
      return filled;
    }
  }
}

FilledCell newCellWarrior(const ProgramContext& ctx, Console& console,
                          BattleSet& battles, RandomSource& random,
                          const CellFile& cell, int slot) {
  if (ctx.settings.testnew != 0) {
    return makeTestedWarrior(ctx, console, battles, random, cell, slot);
  }
  FilledCell filled;
  filled.warrior = writeRandomWarrior(ctx, random, cell);
  return filled;
}

}  // namespace quillora
