#include "control/evolution_run.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>

#include "base/text_file.h"
#include "battle/battle_runner.h"
#include "battle/win_record.h"
#include "display/soup_display.h"
#include "engine/evolve_step.h"
#include "engine/new_warrior.h"
#include "platform/interrupts.h"
#include "soup/cell_naming.h"
#include "soup/cell_texts.h"
#include "soup/held_replacements.h"
#include "soup/soup_temp_files.h"
#include "soup/warrior_header_reader.h"
#include "tools/key_waits.h"

namespace quillora {
namespace {

constexpr int kStatusLineWidth = 78;

CellFile cellFile(const Context& ctx, int x, int y) {
  return {x, y, cellFileName(ctx, x, y), cellPath(ctx, x, y)};
}

// An empty cell gets a new warrior before it fights, once the last
// iteration is finished. Returns false iff the run must halt afterwards.
bool fillIfEmpty(Context& ctx, Console& console, Shell& shell,
                 RandomSource& random, const std::function<void()>& finish,
                 const CellFile& cell) {
  if (canOpenForReading(cell.path)) return true;
  finish();
  if (ctx.settings.displaysoup != 0) parkCursor(ctx, console);
  return !newCellWarrior(ctx, console, shell, random, cell).stopsRun;
}

// The score file may already be gone (a battle whose command never ran
// leaves none); only a file that stays behind is a failed deletion.
bool removeScoreFile(const Context& ctx) {
  std::error_code ignored;
  return deleteFile(ctx.scoreFile) ||
         !std::filesystem::exists(ctx.scoreFile, ignored);
}

// A warrior from elsewhere replaces a random cell whole, as a child does.
void placeMigrant(const Context& ctx, Console& console, RandomSource& random,
                  const std::string& text) {
  const int xsize = static_cast<int>(ctx.settings.xsize);
  const int ysize = static_cast<int>(ctx.settings.ysize);
  const int x =
      static_cast<int>(random.next() * static_cast<double>(xsize)) + 1;
  const int y =
      static_cast<int>(random.next() * static_cast<double>(ysize)) + 1;
  replaceFileAtomically(cellPath(ctx, x, y),
                        soupFilePath(ctx, kMigrantTempName), text);
  if (ctx.settings.displaysoup != 0) {
    const WarriorHeader header = readWarriorHeader(ctx, x, y);
    drawCell(ctx, console, x, y, static_cast<int>(header.length),
             parseCellTag(ctx, header.origin),
             parseCellTag(ctx, header.species));
    parkCursor(ctx, console);
  }
}

RunEnd halt(const Context& ctx) {
  const bool stopFileRemoved = deleteFile(ctx.settings.deletefile);
  const bool scoreFileRemoved = removeScoreFile(ctx);
  removeSoupTempFiles(ctx);
  return stopFileRemoved && scoreFileRemoved ? RunEnd::kHalted
                                             : RunEnd::kCleanUpFailed;
}

// The run of evolutionRun. Without the soup shown, an iteration's win record
// and child are written, and its report line finished, while the next battle
// runs (unless it fights in one of their cells), so that nothing but the
// choice of fighters lies between two battles; anything else that comes
// first finishes the iteration before it. The output and the files are the
// same as when every iteration is finished at its end.
RunEnd runLoop(Context& ctx, Console& console, Shell& shell,
               RandomSource& random, HeldReplacements& held,
               RunObserver* observer) {
  const Settings& s = ctx.settings;
  const bool shown = s.displaysoup != 0;
  const int xsize = static_cast<int>(s.xsize);
  const int ysize = static_cast<int>(s.ysize);

  discardPendingKeys(console);
  if (shown) {
    console.moveTo(ctx.statusRow, 1);
    console.print(std::string(kStatusLineWidth, ' '));
    console.moveTo(ctx.statusRow, 1);
  }
  writeTextFile(s.deletefile,
                std::string(kStopFileLine) + std::string(kLineEnd));

  std::string heldPiece;  // the breeding piece of an unfinished iteration
  bool pieceHeld = false;
  const std::function<void()> finish = [&] {
    held.complete();
    if (pieceHeld) console.print(heldPiece);
    pieceHeld = false;
  };
  const auto stop = [&] {
    finish();
    return halt(ctx);
  };
  if (observer != nullptr) observer->runStarted();
  long fights = 0;
  for (;;) {
    if (!canOpenForReading(s.deletefile) ||
        (observer != nullptr && observer->stopRequested())) {
      finish();
      removeScoreFile(ctx);
      removeSoupTempFiles(ctx);
      return RunEnd::kStopFileGone;
    }

    if (observer != nullptr) {
      if (std::optional<std::string> migrant = observer->takeMigrant()) {
        finish();
        placeMigrant(ctx, console, random, *migrant);
      }
    }

    // Column first, then row; in double precision, so that r just below 1
    // never rounds up to a column or row outside the soup.
    const int x =
        static_cast<int>(random.next() * static_cast<double>(xsize)) + 1;
    const int y =
        static_cast<int>(random.next() * static_cast<double>(ysize)) + 1;
    const CellFile first = cellFile(ctx, x, y);
    if (!fillIfEmpty(ctx, console, shell, random, finish, first)) {
      return stop();
    }

    const CellPos pos = randomNeighbour(ctx, random, x, y);
    const CellFile second = cellFile(ctx, pos.x, pos.y);
    if (!fillIfEmpty(ctx, console, shell, random, finish, second)) {
      return stop();
    }
    // A battle meets its warriors as the iterations before it left them.
    if (held.holds(first.path) || held.holds(second.path)) finish();

    bool lineEnded = !pieceHeld;
    if (shown) {
      parkCursor(ctx, console);
    } else if (lineEnded) {
      console.print("", true);
    }
    const auto catchUp = [&] {
      finish();
      if (!lineEnded) console.print("", true);
      lineEnded = true;
    };
    // While the simulator runs, the last iteration is finished and then the
    // files the steps after the battle read are read ahead.
    CellTexts nearby;
    const std::optional<BattleScores> battle =
        runBattle(ctx, shell, first.path, second.path, [&] {
          catchUp();
          nearby.readAround(ctx, {x, y}, pos);
        });
    catchUp();  // when the shell did nothing while the battle ran
    if (!battle) return halt(ctx);
    const BattleScores& scores = *battle;

    if (shown) {
      console.moveTo(ctx.statusRow, ctx.statusColumn);
      console.showCursor(false);
      console.setColour(static_cast<int>(s.textcolor));
    }
    console.print(battlePiece(cellStem(ctx, first.name),
                              cellStem(ctx, second.name), scores.firstScore,
                              scores.secondScore));

    const bool firstWins = scores.secondScore <= scores.firstScore;
    const CellFile& winner = firstWins ? first : second;
    const CellFile& loser = firstWins ? second : first;
    const float winnerScore =
        firstWins ? scores.firstScore : scores.secondScore;
    console.print(
        outcomePiece(cellStem(ctx, winner.name), cellStem(ctx, loser.name)));

    std::optional<std::string_view> winnerText;
    const std::string* ahead = nullptr;
    if (nearby.find(firstWins ? CellPos{x, y} : pos, ahead) ==
        CellTexts::State::kRead) {
      winnerText = *ahead;
    }
    std::string recorded;
    if (s.attraction != 0) {
      recorded = recordWin(ctx, winner.path, winnerScore, winnerText, &held);
      winnerText = recorded;
    }
    const EvolveResult child =
        evolveStep(ctx, random, winner.name, winner.path, loser.name,
                   loser.path, winnerText, &nearby, &held);
    ++fights;
    if (observer != nullptr) {
      observer->childBred({child.childCell.x, child.childCell.y, loser.path,
                           child.text, child.generation, child.origin,
                           child.species, fights});
    }
    heldPiece =
        breedingPiece(child.crossed, child.newSpecies, child.generation);
    pieceHeld = true;
    if (shown) {
      finish();
      drawCell(ctx, console, child.childCell.x, child.childCell.y, child.length,
               parseCellTag(ctx, child.origin),
               parseCellTag(ctx, child.species));
    }

    // ctrl-c outside a battle is noticed here, as Esc is.
    const bool escape = console.readKey() == std::string(1, kEsc);
    if (escape || interruptCount() > 0) return stop();
  }
}

}  // namespace

RunEnd evolutionRun(Context& ctx, Console& console, Shell& shell,
                    RandomSource& random, const RunOptions& options) {
  HeldReplacements held;
  RunObserver* observer = options.observer;
  try {
    const RunEnd end = runLoop(ctx, console, shell, random, held, observer);
    if (observer != nullptr) observer->runEnded();
    return end;
  } catch (...) {
    // An error stop still leaves the files of the iterations before it.
    held.completeQuietly();
    if (observer != nullptr) observer->runEnded();
    throw;
  }
}

}  // namespace quillora
