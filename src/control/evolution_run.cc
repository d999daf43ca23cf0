#include "control/evolution_run.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "base/text_file.h"
#include "battle/close_fight_rematch.h"
#include "battle/win_record.h"
#include "battle/yardstick_judge.h"
#include "control/pool_battles.h"
#include "control/report_output.h"
#include "control/run_cells.h"
#include "control/run_files.h"
#include "control/run_plan.h"
#include "control/run_variants.h"
#include "control/yardstick_opponents.h"
#include "display/soup_display.h"
#include "engine/evolve_step.h"
#include "engine/new_warrior.h"
#include "platform/interrupts.h"
#include "platform/system_clock.h"
#include "soup/cell_naming.h"
#include "soup/warrior_header_reader.h"
#include "tools/key_waits.h"

namespace quillora {
namespace {

constexpr int kStatusLineWidth = 78;

CellFile cellFile(const ProgramContext& ctx, CellPos pos) {
  return {pos.x, pos.y, cellFileName(ctx, pos.x, pos.y),
          cellPath(ctx, pos.x, pos.y)};
}

class Run {
 public:
  Run(Context& ctx, Console& console, RandomSource& random, BattleSet& battles,
      const RunOptions& options, EntrantSource* benchPool)
      : ctx_(ctx),
        console_(console),
        random_(random),
        battles_(battles),
        observer_(options.observer != nullptr ? *options.observer
                                              : noObserver_),
        slots_(std::max(1, options.jobs)),
        variants_(ctx, options.variants, options.hallBench, options.hallDir,
                  benchPool),
        plan_(ctx, random, slots_, &observer_, variants_.planReach()),
        files_(ctx),
        shown_(ctx.settings.displaysoup != 0),
        report_(console,
                options.clock != nullptr ? *options.clock : systemClock_,
                shown_, options.jobs, options.quiet),
        cells_(ctx, options.jobs) {
    fightersLent_ = battles_.readWarriorsFrom(&cells_.fighters());
  }
  ~Run() { battles_.readWarriorsFrom(nullptr); }
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  RunOutcome loop();
  void ended() { observer_.runEnded(); }
  // The way out of an error stop: as a halt, but quietly, so that the
  // program's own ends never leave a stop file to lock the next start out.
  void abandon() {
    report_.flush();
    battles_.abortAll();
    try {
      cells_.landAll();
    } catch (...) {
      // The error that ends the run is the one to report.
    }
    battles_.removeWorkFiles();
    files_.removeAll();
  }

 private:
  // Does one step of the plan (a fight's is its start). Returns false iff
  // the run must halt.
  bool doWork(const RunPlan::Work& work);
  // Fills the cell when it is empty. Returns false iff the run must halt.
  bool fillIfEmpty(int slot, const CellFile& cell);
  // Ends the iteration of a finished battle. Returns false iff its battle
  // had no score.
  bool finishIteration(const FinishedBattle& done);
  void placeMigrant(CellPos cell, const std::string& text);
  // With the soup shown, draws a cell's new warrior.
  void draw(int x, int y, int length, const std::string& origin,
            const std::string& species);

  RunOutcome halt();
  RunOutcome stopFileEnd();

  Context& ctx_;
  Console& console_;
  RandomSource& random_;
  BattleSet& battles_;
  RunObserver noObserver_;
  RunObserver& observer_;
  int slots_;
  RunVariants variants_;
  RunPlan plan_;
  RunFiles files_;
  std::optional<BattleFailure> failure_;
  bool shown_;
  SystemClock systemClock_;
  ReportOutput report_;
  long fights_ = 0;
  // The battles take their warriors from cells_, which lets the files land
  // only for a simulator process that reads them.
  bool fightersLent_ = false;
  // Declared last, so that its writers have ended before anything they
  // write through is gone.
  RunCells cells_;
};

RunOutcome Run::loop() {
  discardPendingKeys(console_);
  if (shown_) {
    console_.moveTo(ctx_.statusRow, 1);
    console_.print(std::string(kStatusLineWidth, ' '));
    console_.moveTo(ctx_.statusRow, 1);
  }
  files_.begin();
  observer_.runStarted();

  bool stopping = false;
  for (;;) {
    // The stop file is looked at once before each round of starts: with one
    // battle at a time, before each iteration.
    if (!stopping && plan_.slotFree()) {
      observer_.tick();
      stopping = !canOpenForReading(ctx_.settings.deletefile) ||
                 observer_.stopRequested();
    }
    while (!stopping && plan_.slotFree()) {
      if (!observer_.mayStartFight(plan_.started())) {
        stopping = true;
        break;
      }
      const std::optional<RunPlan::Work> work = plan_.next();
      if (!work) break;
      if (!doWork(*work)) return halt();
    }
    if (battles_.inFlight() == 0) return stopFileEnd();

    const std::optional<FinishedBattle> done = battles_.waitForFinished();
    if (!done || !finishIteration(*done)) return halt();
    // Esc (and a ctrl-c outside a battle) is noticed here, once per
    // finished iteration.
    const bool escape = console_.readKey() == std::string(1, kEsc);
    if (escape || interruptCount() > 0) return halt();
  }
}

bool Run::doWork(const RunPlan::Work& work) {
  switch (work.kind) {
    case RunPlan::Work::Kind::kPlaceMigrant:
      placeMigrant(work.cell, work.migrant);
      return true;
    case RunPlan::Work::Kind::kFill:
      return fillIfEmpty(work.slot, cellFile(ctx_, work.cell));
    case RunPlan::Work::Kind::kFight:
      break;
  }
  if (shown_) parkCursor(ctx_, console_);
  // None of the files the iteration holds changes while it is in flight.
  // Battles that read the files themselves need them landed; either way a
  // write that failed ends the run here.
  std::vector<std::string> held;
  if (!fightersLent_) {
    held.reserve(work.held.size());
    for (const CellPos c : work.held) held.push_back(cellPath(ctx_, c.x, c.y));
  }
  cells_.land(held);
  const std::string second = cellPath(ctx_, work.second.x, work.second.y);
  battles_.start(work.slot, cellPath(ctx_, work.cell.x, work.cell.y),
                 variants_.opponentFor(random_, second));
  return true;
}

bool Run::fillIfEmpty(int slot, const CellFile& cell) {
  // A fighter is read as the simulator will read it: a warrior put into a
  // cell by hand during a run is never written over with the text it
  // replaced.
  if (cells_.refresh(cell.path)) return true;
  if (shown_) parkCursor(ctx_, console_);
  // The new warrior is written at once, as its test battles read it; they
  // are fought in its slot, which no battle in flight uses.
  const FilledCell filled = newCellWarrior(variants_.breeding(), console_,
                                           battles_, random_, cell, slot);
  cells_.refresh(cell.path);
  draw(cell.x, cell.y, filled.warrior.length, filled.warrior.origin,
       filled.warrior.species);
  if (shown_) parkCursor(ctx_, console_);
  if (filled.failure) failure_ = filled.failure;
  return !filled.stopsRun;
}

bool Run::finishIteration(const FinishedBattle& done) {
  const RunPlan::Fight fight = plan_.finished(done.slot);
  const CellFile first = cellFile(ctx_, fight.first);
  const CellFile second = cellFile(ctx_, fight.second);
  // A report line is printed whole: begun only once its battle is over.
  ReportLine line(report_);
  if (!shown_) line.add("\n");
  if (!done.scores) {
    failure_ = done.failure;
    return false;
  }
  const BattleScores& scores = *done.scores;
  const Settings& s = ctx_.settings;
  if (shown_) {
    console_.moveTo(ctx_.statusRow, ctx_.statusColumn);
    console_.showCursor(false);
    console_.setColour(static_cast<int>(s.textcolor));
  }
  line.add(battlePiece(cellStem(ctx_, first.name), cellStem(ctx_, second.name),
                       scores.firstScore, scores.secondScore));

  const bool firstWins = scores.secondScore <= scores.firstScore;
  const CellFile& winner = firstWins ? first : second;
  const CellFile& loser = firstWins ? second : first;
  const float winnerScore = firstWins ? scores.firstScore : scores.secondScore;
  line.add(
      outcomePiece(cellStem(ctx_, winner.name), cellStem(ctx_, loser.name)));

  std::optional<std::string> recorded;
  if (s.attraction != 0) {
    recorded = recordWin(cells_.wins(), winner.path, winnerScore);
  }
  std::optional<std::string_view> winnerText;
  if (recorded) winnerText = *recorded;
  // A warrior from outside breeding may take the child's place.
  std::optional<EvolveResult> bred =
      variants_.entrantFor(random_, cells_.children(), loser, fights_ + 1);
  if (!bred) {
    const CellFile parent =
        cellFile(ctx_, variants_.parentFor(random_, cells_.children(),
                                           {winner.x, winner.y},
                                           {loser.x, loser.y}, winnerText));
    bred = evolveStep(variants_.breeding(), random_, cells_.children(),
                      parent.name, parent.path, loser.name, loser.path,
                      winnerText);
  }
  const EvolveResult& child = *bred;
  ++fights_;
  variants_.childBred(child.species, recorded, fights_);
  observer_.childBred({child.childCell.x, child.childCell.y, loser.path,
                       child.text, child.generation, child.origin,
                       child.species, fights_});
  line.add(breedingPiece(child.crossed, child.newSpecies, child.generation));
  draw(child.childCell.x, child.childCell.y, child.length, child.origin,
       child.species);
  return true;
}

// A warrior from elsewhere replaces a cell whole, as a child does.
void Run::placeMigrant(CellPos cell, const std::string& text) {
  cells_.migrants().replace(cellPath(ctx_, cell.x, cell.y), text);
  if (!shown_) return;
  const WarriorHeader header = scanWarriorHeader(text);
  draw(cell.x, cell.y, static_cast<int>(header.length), header.origin,
       header.species);
  parkCursor(ctx_, console_);
}

void Run::draw(int x, int y, int length, const std::string& origin,
               const std::string& species) {
  if (!shown_) return;
  drawCell(ctx_, console_, x, y, length, parseCellTag(ctx_, origin),
           parseCellTag(ctx_, species));
}

RunOutcome Run::halt() {
  report_.flush();
  battles_.abortAll();
  cells_.landAll();
  const bool workFilesRemoved = battles_.removeWorkFiles();
  return {files_.removeAll() && workFilesRemoved ? RunEnd::kHalted
                                                 : RunEnd::kCleanUpFailed,
          failure_};
}

RunOutcome Run::stopFileEnd() {
  report_.flush();
  cells_.landAll();
  // A run that its observer ended (--fights, another island) still has its
  // stop file, which would keep the next start from starting.
  battles_.removeWorkFiles();
  files_.removeAll();
  return {RunEnd::kStopFileGone, std::nullopt};
}

}  // namespace

RunOptions runOptionsFor(const CommandLineOptions& options) {
  RunOptions run;
  run.jobs = options.jobs;
  run.quiet = options.quiet;
  run.variants = options.variants;
  run.hallBench = options.hallBench;
  if (options.hall) run.hallDir = options.hallDir;
  return run;
}

RunOutcome evolutionRun(Context& ctx, Console& console, RandomSource& random,
                        BattleSet& battles, const RunOptions& options) {
  // The pool's battles are the run's innermost: no rematch or judge of them.
  BenchPoolBattles pool(ctx, battles, random, options.variants,
                        options.hallBench);
  CloseFightRematch rematches(pool.battles(), ctx.settings.rounds);
  BattleSet& fought = options.variants.closeRounds ? rematches : pool.battles();
  YardstickJudge judge(fought, random,
                       options.variants.yardstickJudge
                           ? yardstickMembers(ctx, options.hallBench)
                           : std::vector<std::string>{});
  Run run(ctx, console, random,
          options.variants.yardstickJudge ? judge : fought, options,
          pool.pool());
  try {
    const RunOutcome outcome = run.loop();
    run.ended();
    return outcome;
  } catch (...) {
    run.abandon();
    run.ended();
    throw;
  }
}

}  // namespace quillora
