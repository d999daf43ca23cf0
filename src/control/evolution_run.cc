#include "control/evolution_run.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "base/text_file.h"
#include "battle/close_fight_rematch.h"
#include "battle/process_battle_set.h"
#include "battle/server_battle_launcher.h"
#include "battle/shell_battle_launcher.h"
#include "battle/win_record.h"
#include "control/opponent_archive.h"
#include "control/report_output.h"
#include "display/soup_display.h"
#include "engine/adaptive_mutation.h"
#include "engine/evolve_step.h"
#include "engine/new_warrior.h"
#include "engine/parent_tournament.h"
#include "platform/interrupts.h"
#include "soup/cell_naming.h"
#include "soup/cell_store.h"
#include "soup/soup_temp_files.h"
#include "soup/warrior_header_reader.h"
#include "soup/written_behind_cells.h"
#include "tools/key_waits.h"

namespace quillora {
namespace {

constexpr int kStatusLineWidth = 78;

CellFile cellFile(const ProgramContext& ctx, CellPos pos) {
  return {pos.x, pos.y, cellFileName(ctx, pos.x, pos.y),
          cellPath(ctx, pos.x, pos.y)};
}

// Column first, then row; in double precision, so that r just below 1 never
// rounds up to a column or row outside the soup.
CellPos randomCell(const ProgramContext& ctx, RandomSource& random) {
  const int x = static_cast<int>(random.next() *
                                 static_cast<double>(ctx.settings.xsize)) +
                1;
  const int y = static_cast<int>(random.next() *
                                 static_cast<double>(ctx.settings.ysize)) +
                1;
  return {x, y};
}

// The cells an iteration reads or writes around one fighter: the fighter
// and its eight neighbours (without wrap-around, as the survey of the
// winner's neighbours reads them).
std::vector<CellPos> regionOf(CellPos centre) {
  std::vector<CellPos> cells{centre};
  for (int d = 0; d < 8; ++d)
    cells.push_back(neighbourOf(centre.x, centre.y, d));
  return cells;
}

// Which cells the iterations in flight own, as a count per cell of the soup
// and its border (the neighbours of edge cells lie on it).
class CellOwners {
 public:
  CellOwners(int xsize, int ysize)
      : columns_(xsize + 2),
        counts_(static_cast<std::size_t>(xsize + 2) * (ysize + 2), 0) {}

  bool anyOwned(const std::vector<CellPos>& cells) const {
    for (const CellPos c : cells) {
      if (counts_[index(c)] > 0) return true;
    }
    return false;
  }
  void add(const std::vector<CellPos>& cells, int delta) {
    for (const CellPos c : cells) counts_[index(c)] += delta;
  }

 private:
  std::size_t index(CellPos c) const {
    return static_cast<std::size_t>(c.y) * static_cast<std::size_t>(columns_) +
           static_cast<std::size_t>(c.x);
  }

  int columns_;
  std::vector<int> counts_;
};

// With one battle at a time the files are read and written at once, between
// battles. With several in flight the one loop that finishes them all would
// spend most of its time in the file system, so the run keeps the soup's
// texts in memory and writes them behind: one writer per eight battles in
// flight, as a writer keeps up with the replacements of about eight.
std::unique_ptr<CellStore> cellStoreFor(const ProgramContext& ctx, int jobs) {
  if (jobs <= 1) return std::make_unique<DiskCells>();
  const int writers = std::min(kMaxCellWriters, 1 + jobs / 8);
  std::vector<std::string> files;
  for (int writer = 0; writer < writers; ++writer) {
    files.push_back(soupFilePath(ctx, cellWriterTempName(writer)));
  }
  return std::make_unique<WrittenBehindCells>(
      std::move(files), soupFilePath(ctx, kLandingTempName));
}

// An iteration in flight: its fighters and the cells it owns.
struct Iteration {
  CellFile first;
  CellFile second;
  std::vector<CellPos> owned;
};

// An iteration drawn and not yet started: what it has drawn so far. It
// waits, keeping its draws, until the cells it needs are free; iterations
// drawn after it may start before it meanwhile. It holds no cell while it
// waits, so that waiting iterations never wait for each other.
struct Pending {
  std::optional<std::string> migrant;  // taken, not yet placed
  CellPos migrantCell;
  std::optional<CellPos> first;
  std::vector<CellPos> firstRegion;  // once first is drawn
  bool firstFilled = false;
  std::optional<CellPos> second;
  std::vector<CellPos> owned;  // both regions, once second is drawn
};

class Run {
 public:
  Run(Context& ctx, Console& console, Shell& shell, RandomSource& random,
      BattleSet& battles, const RunOptions& options)
      : ctx_(ctx),
        console_(console),
        shell_(shell),
        random_(random),
        battles_(battles),
        observer_(options.observer),
        slots_(static_cast<std::size_t>(std::max(1, options.jobs))),
        owners_(static_cast<int>(ctx.settings.xsize),
                static_cast<int>(ctx.settings.ysize)),
        maxPending_(2 * slots_.size()),
        shown_(ctx.settings.displaysoup != 0),
        report_(console, shown_, options.jobs, options.quiet),
        tournament_(options.variants.tournament),
        cells_(cellStoreFor(ctx, options.jobs)) {
    if (options.variants.archiveOpponents) {
      archive_.emplace(soupFilePath(ctx, kArchiveDir));
    }
    if (options.variants.adaptiveMutation) adaptive_.emplace(ctx);
  }

  RunOutcome loop();
  // The way out of a run that ends on an error: no battle stays behind.
  // The way out of an error stop: as a halt, but quietly, so that the
  // program's own ends never leave a stop file to lock the next start out.
  void abandon() {
    report_.flush();
    battles_.abortAll();
    try {
      cells_->landAll();
    } catch (...) {
      // The error that ends the run is the one to report.
    }
    deleteFile(ctx_.settings.deletefile);
    removeScoreFile();
    removeSlotScoreFiles();
    removeSoupTempFiles(ctx_);
  }

 private:
  enum class Step { kStarted, kBlocked, kHalt };

  bool stopRequested() const;
  // Starts the first drawn iteration whose cells are free, drawing a new one
  // when none can start and fewer than maxPending_ wait.
  Step startStep();
  // Takes p as far as its cells allow, with slot free for it. Returns
  // kStarted once its battle is on its way.
  Step advance(Pending& p, int slot);
  // Fills the cell when it is empty. Returns false iff the run must halt.
  bool fillIfEmpty(int slot, const CellFile& cell);
  // Ends the iteration of a finished battle. Returns false iff its battle
  // had no score.
  bool finishIteration(const FinishedBattle& done);
  void placeMigrant(CellPos cell, const std::string& text);
  int freeSlot() const;
  // The cells an iteration owns around one of its fighters.
  std::vector<CellPos> regionAround(CellPos fighter) const {
    return tournament_ ? tournamentRegion(ctx_, fighter) : regionOf(fighter);
  }

  RunOutcome halt();
  RunOutcome stopFileEnd();
  bool removeScoreFile() const;
  void removeSlotScoreFiles() const;

  Context& ctx_;
  Console& console_;
  Shell& shell_;
  RandomSource& random_;
  BattleSet& battles_;
  RunObserver* observer_;
  std::vector<std::optional<Iteration>> slots_;
  CellOwners owners_;
  // On the default soup with 14 in flight about nine draws in ten meet a
  // cell in flight; twice as many waiting draws as slots keep the slots
  // full.
  std::size_t maxPending_;
  std::deque<Pending> pending_;  // in the order drawn
  std::optional<BattleFailure> failure_;
  bool shown_;
  ReportOutput report_;
  long fights_ = 0;
  // The breeding variants that keep something of their own.
  bool tournament_;
  std::optional<OpponentArchive> archive_;
  std::optional<AdaptiveMutation> adaptive_;
  // Declared last, so that its writers have ended before anything they
  // write through is gone.
  std::unique_ptr<CellStore> cells_;
};

RunOutcome Run::loop() {
  const Settings& s = ctx_.settings;
  discardPendingKeys(console_);
  if (shown_) {
    console_.moveTo(ctx_.statusRow, 1);
    console_.print(std::string(kStatusLineWidth, ' '));
    console_.moveTo(ctx_.statusRow, 1);
  }
  // Working files a run that did not end left behind never stand in this
  // one's way.
  removeSoupTempFiles(ctx_);
  // Made new, so that nothing by its name (a link) is written through.
  createNewTextFile(s.deletefile,
                    std::string(kStopFileLine) + std::string(kLineEnd));
  if (observer_ != nullptr) observer_->runStarted();

  bool stopping = false;
  for (;;) {
    // The stop file is looked at once before each round of starts: with one
    // battle at a time, before each iteration.
    if (!stopping && freeSlot() >= 0) stopping = stopRequested();
    while (!stopping && freeSlot() >= 0) {
      const Step step = startStep();
      if (step == Step::kHalt) return halt();
      if (step == Step::kBlocked) break;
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

bool Run::stopRequested() const {
  return !canOpenForReading(ctx_.settings.deletefile) ||
         (observer_ != nullptr && observer_->stopRequested());
}

Run::Step Run::startStep() {
  // The loop starts iterations only while a slot is free.
  const int slot = freeSlot();
  for (auto p = pending_.begin(); p != pending_.end(); ++p) {
    const Step step = advance(*p, slot);
    if (step == Step::kStarted) pending_.erase(p);
    if (step != Step::kBlocked) return step;
  }
  if (pending_.size() >= maxPending_) return Step::kBlocked;
  Pending& p = pending_.emplace_back();
  if (observer_ != nullptr) {
    p.migrant = observer_->takeMigrant();
    if (p.migrant) p.migrantCell = randomCell(ctx_, random_);
  }
  const Step step = advance(p, slot);
  if (step == Step::kStarted) pending_.pop_back();
  return step;
}

Run::Step Run::advance(Pending& p, int slot) {
  if (p.migrant) {
    if (owners_.anyOwned({p.migrantCell})) return Step::kBlocked;
    placeMigrant(p.migrantCell, *p.migrant);
    p.migrant.reset();
  }
  // A waiting draw is looked at again after every finish: what it needs
  // is worked out once.
  if (!p.first) {
    p.first = randomCell(ctx_, random_);
    p.firstRegion = regionAround(*p.first);
  }
  if (!p.firstFilled) {
    if (owners_.anyOwned(p.firstRegion)) return Step::kBlocked;
    if (!fillIfEmpty(slot, cellFile(ctx_, *p.first))) return Step::kHalt;
    p.firstFilled = true;
  }
  if (!p.second) {
    p.second = randomNeighbour(ctx_, random_, p.first->x, p.first->y);
    p.owned = regionAround(*p.second);
    p.owned.insert(p.owned.end(), p.firstRegion.begin(), p.firstRegion.end());
  }
  if (owners_.anyOwned(p.owned)) return Step::kBlocked;
  const CellFile first = cellFile(ctx_, *p.first);
  const CellFile second = cellFile(ctx_, *p.second);
  if (!fillIfEmpty(slot, second)) return Step::kHalt;
  std::vector<CellPos> owned = std::move(p.owned);

  if (shown_) parkCursor(ctx_, console_);
  // None of the files the iteration owns changes while it is in flight.
  if (cells_->writesBehind()) {
    std::vector<std::string> ownedFiles;
    ownedFiles.reserve(owned.size());
    for (const CellPos c : owned) {
      ownedFiles.push_back(cellPath(ctx_, c.x, c.y));
    }
    cells_->land(ownedFiles);
  }
  owners_.add(owned, 1);
  slots_[static_cast<std::size_t>(slot)] =
      Iteration{first, second, std::move(owned)};
  battles_.start(
      slot, first.path,
      archive_ ? archive_->opponentFor(random_, second.path) : second.path);
  return Step::kStarted;
}

bool Run::fillIfEmpty(int slot, const CellFile& cell) {
  // A fighter is read as the simulator will read it: a warrior put into a
  // cell by hand during a run is never written over with the text it
  // replaced.
  if (cells_->refresh(cell.path)) return true;
  if (shown_) parkCursor(ctx_, console_);
  // The new warrior is written at once, as its test battles read it.
  cells_->forget(cell.path);
  // The test battles of a new warrior use the score file of its slot, which
  // no battle in flight uses.
  ProgramContext slotCtx = ctx_;
  if (slot != 0) slotCtx.scoreFile = slotScoreFile(ctx_, slot);
  const NewWarrior warrior =
      newCellWarrior(slotCtx, console_, shell_, random_, cell);
  if (shown_) {
    drawCell(ctx_, console_, cell.x, cell.y, warrior.length,
             parseCellTag(ctx_, warrior.origin),
             parseCellTag(ctx_, warrior.species));
    parkCursor(ctx_, console_);
  }
  return !warrior.stopsRun;
}

bool Run::finishIteration(const FinishedBattle& done) {
  std::optional<Iteration>& held = slots_[static_cast<std::size_t>(done.slot)];
  const Iteration it = std::move(*held);
  held.reset();
  owners_.add(it.owned, -1);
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
  line.add(battlePiece(cellStem(ctx_, it.first.name),
                       cellStem(ctx_, it.second.name), scores.firstScore,
                       scores.secondScore));

  const bool firstWins = scores.secondScore <= scores.firstScore;
  const CellFile& winner = firstWins ? it.first : it.second;
  const CellFile& loser = firstWins ? it.second : it.first;
  const float winnerScore = firstWins ? scores.firstScore : scores.secondScore;
  line.add(
      outcomePiece(cellStem(ctx_, winner.name), cellStem(ctx_, loser.name)));

  std::optional<std::string> recorded;
  if (s.attraction != 0) {
    recorded = recordWin(ctx_, *cells_, winner.path, winnerScore);
  }
  std::optional<std::string_view> winnerText;
  if (recorded) winnerText = *recorded;
  CellFile parent = winner;
  if (tournament_) {
    parent = cellFile(
        ctx_, tournamentParent(ctx_, random_, *cells_, {winner.x, winner.y},
                               {loser.x, loser.y}, winnerText));
    if (parent.path != winner.path) winnerText.reset();
  }
  const EvolveResult child =
      evolveStep(adaptive_ ? adaptive_->context() : ctx_, random_, *cells_,
                 parent.name, parent.path, loser.name, loser.path, winnerText);
  ++fights_;
  if (adaptive_) adaptive_->noteChild(child.species);
  if (archive_ && recorded) archive_->offer(*recorded, fights_);
  if (observer_ != nullptr) {
    observer_->childBred({child.childCell.x, child.childCell.y, loser.path,
                          child.text, child.generation, child.origin,
                          child.species, fights_});
  }
  line.add(breedingPiece(child.crossed, child.newSpecies, child.generation));
  if (shown_) {
    drawCell(ctx_, console_, child.childCell.x, child.childCell.y, child.length,
             parseCellTag(ctx_, child.origin),
             parseCellTag(ctx_, child.species));
  }
  return true;
}

// A warrior from elsewhere replaces a cell whole, as a child does.
void Run::placeMigrant(CellPos cell, const std::string& text) {
  cells_->replace(cellPath(ctx_, cell.x, cell.y),
                  soupFilePath(ctx_, kMigrantTempName), text);
  if (shown_) {
    const WarriorHeader header = scanWarriorHeader(text);
    drawCell(ctx_, console_, cell.x, cell.y, static_cast<int>(header.length),
             parseCellTag(ctx_, header.origin),
             parseCellTag(ctx_, header.species));
    parkCursor(ctx_, console_);
  }
}

int Run::freeSlot() const {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (!slots_[i]) return static_cast<int>(i);
  }
  return -1;
}

// The score file may already be gone (a battle whose command never ran
// leaves none); only a file that stays behind is a failed deletion.
bool Run::removeScoreFile() const {
  std::error_code ignored;
  return deleteFile(ctx_.scoreFile) ||
         !std::filesystem::exists(ctx_.scoreFile, ignored);
}

// The score files of the slots above 0, which only runs of several battles
// in flight make.
void Run::removeSlotScoreFiles() const {
  for (std::size_t slot = 1; slot < slots_.size(); ++slot) {
    deleteFile(slotScoreFile(ctx_, static_cast<int>(slot)));
  }
}

RunOutcome Run::halt() {
  report_.flush();
  battles_.abortAll();
  cells_->landAll();
  // A stop file already gone (deleted while new warriors were tested) is
  // no failed deletion.
  std::error_code ignored;
  const bool stopFileRemoved =
      deleteFile(ctx_.settings.deletefile) ||
      !std::filesystem::exists(ctx_.settings.deletefile, ignored);
  const bool scoreFileRemoved = removeScoreFile();
  removeSlotScoreFiles();
  removeSoupTempFiles(ctx_);
  return {stopFileRemoved && scoreFileRemoved ? RunEnd::kHalted
                                              : RunEnd::kCleanUpFailed,
          failure_};
}

RunOutcome Run::stopFileEnd() {
  report_.flush();
  cells_->landAll();
  removeScoreFile();
  removeSlotScoreFiles();
  removeSoupTempFiles(ctx_);
  return {RunEnd::kStopFileGone, std::nullopt};
}

}  // namespace

RunOptions runOptionsFor(const CommandLineOptions& options,
                         SimulatorServers* servers) {
  RunOptions run;
  run.jobs = options.jobs;
  run.quiet = options.quiet;
  run.battleTimeout = options.battleTimeout;
  run.variants = options.variants;
  if (options.residentSimulator) run.servers = servers;
  return run;
}

RunOutcome evolutionRun(Context& ctx, Console& console, Shell& shell,
                        RandomSource& random, const RunOptions& options) {
  const double timeLimit = options.battleTimeout > 0
                               ? options.battleTimeout
                               : defaultBattleTimeLimit(ctx.settings);
  // The run's resident servers start with it and end with it, so that no
  // simulator is left while the menu waits.
  std::unique_ptr<BattleLauncher> serverLauncher;
  if (options.launcher == nullptr && options.servers != nullptr) {
    serverLauncher = serverLauncherFor(ctx, *options.servers, timeLimit);
  }
  ShellBattleLauncher shellLauncher(ctx, shell);
  BattleLauncher& launcher = options.launcher != nullptr ? *options.launcher
                             : serverLauncher != nullptr ? *serverLauncher
                                                         : shellLauncher;
  ProcessBattleSet ownBattles(ctx.settings, launcher, timeLimit);
  BattleSet& given = options.battles != nullptr ? *options.battles : ownBattles;
  CloseFightRematch rematches(given, ctx.settings.rounds);
  BattleSet& battles = options.variants.closeRounds ? rematches : given;
  RunObserver* observer = options.observer;
  Run run(ctx, console, shell, random, battles, options);
  try {
    const RunOutcome outcome = run.loop();
    if (observer != nullptr) observer->runEnded();
    return outcome;
  } catch (...) {
    run.abandon();
    if (observer != nullptr) observer->runEnded();
    throw;
  }
}

}  // namespace quillora
