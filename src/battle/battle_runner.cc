#include "battle/battle_runner.h"

#include <cmath>
#include <optional>

#include "base/errors.h"
#include "base/text_file.h"
#include "battle/command_lines.h"
#include "battle/win_record.h"

namespace quillora {
namespace {

// Runs one battle into the score file and reads its raw scores: line 1 for
// the warrior named first, line 2 for the one named second. nullopt when the
// run cannot be scored: the shell did not start, the score file is missing
// or unreadable, it holds fewer than three lines, or a line has no score.
std::optional<RunScores> runOnce(const Context& ctx, Shell& shell,
                                 const std::string& first,
                                 const std::string& second,
                                 const std::function<void()>& meanwhile) {
  // A score file left by an earlier battle must never pass for this one's
  // result when the shell or the simulator fails to write it. Held open
  // while its name goes, the old file is freed while the simulator runs.
  HeldFile previous(ctx.scoreFile);
  if (!deleteFile(ctx.scoreFile) && canOpenForReading(ctx.scoreFile)) {
    return std::nullopt;
  }
  if (!shell.runWhile(
          battleCommandLine(ctx.battlecmd, first, second, ctx.scoreFile), [&] {
            previous.release();
            if (meanwhile) meanwhile();
          })) {
    return std::nullopt;
  }
  std::string text;
  try {
    if (!readTextFile(ctx.scoreFile, text)) return std::nullopt;
  } catch (const FileError&) {
    return std::nullopt;
  }
  LineCursor lines(text);
  std::string_view line1;
  std::string_view line2;
  std::string_view line3;
  if (!lines.next(line1) || !lines.next(line2) || !lines.next(line3)) {
    return std::nullopt;
  }
  return readRunScores(line1, line2, ctx.settings.rounds);
}

}  // namespace

BattleScores runBattle(Context& ctx, Shell& shell, const std::string& first,
                       const std::string& second,
                       const std::function<void()>& meanwhile) {
  ctx.stopFlag = true;
  const std::optional<RunScores> run =
      runOnce(ctx, shell, first, second, meanwhile);
  if (!run) return {};
  float firstRaw = run->first;
  float secondRaw = run->second;
  if (ctx.settings.doublefixed != 0) {
    const std::optional<RunScores> swapped =
        runOnce(ctx, shell, second, first, {});
    if (!swapped) return {};
    firstRaw = (swapped->second + firstRaw) / 2;
    secondRaw = (swapped->first + secondRaw) / 2;
  }
  const float perHundredRounds = 100.0f / ctx.settings.rounds;
  const BattleScores scores{firstRaw * perHundredRounds,
                            secondRaw * perHundredRounds};
  // Single-precision faults (an overflow, rounds of 0) end like a failed run.
  if (!std::isfinite(scores.firstScore) || !std::isfinite(scores.secondScore)) {
    return {};
  }
  ctx.stopFlag = false;
  return scores;
}

}  // namespace quillora
