/*
 * Keeps a hall of fame beside a running soup: a thread measures bred warriors against a benchmark
 * and enters good ones into the store. runStarted sets everything up and starts the thread,
 * childBred feeds candidates to plan_, and runEnded joins the thread, writes the last row and
 * draws the chart. Failures in the thread are left under mutex_, either as a reason that turns the
 * hall off or as an exception that stopRequested throws in the caller's thread. Keep to the order
 * runStarted, childBred, runEnded.
 */
#include "hall/hall_keeper.h"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

#include "base/errors.h"
#include "base/thread_start.h"
#include "hall/hall_plot.h"
#include "hall/progress_log.h"
#include "hall/soup_figures.h"
#include "hall/warrior_identity.h"
#include "platform/background_shell.h"
#include "platform/local_time.h"
#include "tools/bench_report.h"

namespace quillora {
namespace {

// Bounds the remembered measurements; when they reach it, all are dropped and collected anew.
constexpr std::size_t kKnownLimit = 100000;

// One line, written whole.
void printLine(std::ostream& out, const std::string& line) {
  out << (line + "\n") << std::flush;
}

// The ".work-PID" form is what removeStaleWorkFiles looks for. One name per process is enough, as
// warriors are measured one after another.
std::string workName(const char* extension) {
  return ".work-" + std::to_string(::getpid()) + extension;
}

}  // namespace

HallKeeper::HallKeeper(const ProgramContext& ctx, HallOptions options,
                       std::ostream* progress, Clock& clock,
                       std::unique_ptr<WarriorMeters> meters)
    : live_(ctx),
      options_(std::move(options)),
      progress_(progress),
      clock_(clock),
      meters_(std::move(meters)),
      store_(options_.dir, options_.size),
      plan_(clock),
      ctx_(ctx),
      yardstick_(chooseHallYardstick(ctx, options_.bench)) {}

HallKeeper::~HallKeeper() { stopThread(); }

// An empty answer means the hall can be kept. The log is taken only when rows are wanted and the
// folder's files are in order.
std::string HallKeeper::offForRun() {
  if (yardstick_.opponents.empty()) {
    return "no benchmark warriors match " + yardstick_.dir + "/" +
           yardstick_.mask;
  }
  const std::string problem = hallFilesProblem(options_.dir);
  if (!problem.empty() || !options_.progressRows) return problem;
  return takeLog();
}

void HallKeeper::runStarted() {
  // The options menu may have changed the benchmark since the last run.
  ctx_ = live_;
  yardstick_ = chooseHallYardstick(ctx_, options_.bench);
  against_ = yardstick_.against();
  {
    // Clears what the last run left, or its failure would end this one too.
    const MutexLock lock(mutex_);
    offReason_.clear();
    threadError_ = nullptr;
    threadOutOfMemory_ = false;
  }
  // Returning here leaves keeping_ false, so childBred and runEnded do nothing for this run.
  if (const std::string off = offForRun(); !off.empty()) {
    {
      const MutexLock lock(mutex_);
      offReason_ = "Hall of fame off: " + off;
    }
    say("Hall of fame off: " + off);
    return;
  }
  if (!yardstick_.note.empty()) say(yardstick_.note);
  removeStaleWorkFiles(options_.dir);
  if (const std::vector<std::string> leftOut = store_.leftOut();
      !leftOut.empty()) {
    std::string line;
    for (const std::string& entry : leftOut) {
      line += (line.empty() ? "" : ", ") + options_.dir + "/" + entry;
    }
    say("Hall of fame: left out " + line);
  }
  // Without the log this run's figures do not count on from the rows of the run that holds it.
  rows_.start(log_ ? lastProgressRow(options_.dir) : std::nullopt,
              clock_.nowMicros());
  firstRow_ = true;
  // The end of the last run left plan_ stopped; it must be opened again before the thread asks it
  // for work.
  plan_.restart();
  meter_ = meters_->meterFor(ctx_, yardstick_,
                             options_.dir + "/" + workName(".out"));
  // Started after all the thread reads is in place, since members such as meter_, rows_ and
  // firstRow_ are set without the lock.
  thread_ = startThread([this] { work(); });
  keeping_ = true;
}

// One run's rows at a time: the fights and seconds of a log count on from
// its last row, which two runs at once would each count from.
std::string HallKeeper::takeLog() {
  // A hold left from an earlier run must go first, or its own lock would make this process look
  // like another run.
  log_.reset();
  const std::string path = options_.dir + "/" + kProgressFileName;
  auto log = std::make_unique<LogHold>(options_.dir, kProgressFileName);
  int error = log->error();
  // Not a reason to turn the hall off: log_ stays empty, warriors are still measured and rows
  // still shown, but none is appended.
  if (error == EWOULDBLOCK) {
    say("Hall of fame: " + path +
        " is kept by another run; this run adds no rows to it");
    return "";
  }
  if (error == 0 && startProgressLog(options_.dir)) {
    log_ = std::move(log);
    return "";
  }
  // The hold succeeded, so it was startProgressLog that failed and errno has the cause.
  if (error == 0) error = errno;
  if (isResourceShortage(error)) throw FileError{path, systemReason(error)};
  return "cannot write " + path + ": " + systemReason(error);
}

void HallKeeper::say(const std::string& line) {
  if (progress_ != nullptr) printLine(*progress_, line);
}

// The answer is never true: a failure of the thread leaves here as an exception, and each later
// call throws it again.
bool HallKeeper::stopRequested() {
  const MutexLock lock(mutex_);
  if (threadOutOfMemory_) throw std::bad_alloc();
  if (threadError_) std::rethrow_exception(threadError_);
  return false;
}

void HallKeeper::stopKeeping(const std::string& doing, const std::string& file,
                             int error) {
  const std::string reason = systemReason(error);
  {
    const MutexLock lock(mutex_);
    // The first failure counts; later ones, often its consequences, are neither kept nor told.
    if (!offReason_.empty() || threadError_) return;
    plan_.stop();
    // Disk space or descriptors that run out are the program's error
    // stop, not the hall's.
    if (isResourceShortage(error)) {
      threadError_ = std::make_exception_ptr(FileError{file, reason});
      return;
    }
    offReason_ = "Hall of fame stopped: " + doing + " " + file + ": " + reason;
  }
  // Told after the lock is released, so slow output holds up no one who asks for the state.
  say("Hall of fame stopped: " + doing + " " + file + ": " + reason);
}

bool HallKeeper::stopped() {
  const MutexLock lock(mutex_);
  return !offReason_.empty();
}

void HallKeeper::childBred(const BredChild& child) {
  if (keeping_) plan_.offer(child, ctx_);
}

void HallKeeper::runEnded() {
  if (!keeping_) return;
  // The thread must be joined before meter_ goes, as it may be measuring with it.
  stopThread();
  // Its battles' simulators end with the run, as the run's own do.
  meter_.reset();
  keeping_ = false;
  std::error_code ignored;
  std::filesystem::remove(options_.dir + "/" + workName(".red"), ignored);
  std::filesystem::remove(options_.dir + "/" + workName(".out"), ignored);
  // A run whose start failed (its first battle could not run) made no
  // fight: it adds no row.
  if (stopped() || plan_.fights() == 0) {
    log_.reset();
    return;
  }
  // Runs in the caller's thread; the worker is joined, so no two rows are written at once.
  writeRow();
  // A final row that ran out of disk space or descriptors.
  stopRequested();
  if (options_.plot && log_ != nullptr && !stopped()) {
    BackgroundShell plotter;
    plotProgress(plotter, options_.dir);
  }
  log_.reset();
}

std::string HallKeeper::summary() {
  {
    const MutexLock lock(mutex_);
    if (!offReason_.empty()) return offReason_;
  }
  const std::vector<HallEntry> entries = store_.entries();
  if (entries.empty()) return "";
  // The entries run from the best to the lowest score; measureAnew relies on this as well when it
  // takes the last one.
  const float best = entries.front().score;
  if (keeping_) {
    // During a run: its fights so far and their rate.
    const long fights = plan_.fights();
    return hallSummary(entries.size(), best, rows_.hallFights(fights),
                       rows_.runRate(clock_.nowMicros(), fights));
  }
  // Between runs the log's last row stands in for the live figures, which may be missing if no row
  // was ever written.
  const std::optional<ProgressRow> last = lastProgressRow(options_.dir);
  return hallSummary(entries.size(), best,
                     last ? std::optional<long>(last->fights) : std::nullopt,
                     last ? last->fightsPerSecond : 0);
}

void HallKeeper::stopThread() {
  // The plan is stopped first, so that the loop finds no new candidate once cancel has ended the
  // battle under way. After a join a further call, such as the destructor's, has no thread left to
  // wait for.
  plan_.stop();
  if (meter_) meter_->cancel();
  if (thread_.joinable()) thread_.join();
}

void HallKeeper::work() {
  // An exception must not leave the thread: the run's next question ends
  // the run with it.
  try {
    measureLoop();
  } catch (const GeneralError&) {
    try {
      const MutexLock lock(mutex_);
      threadError_ = std::current_exception();
    } catch (const std::bad_alloc&) {
      // Storing the exception needed memory that was not there, so a plain flag stands for it.
      const MutexLock lock(mutex_);
      threadOutOfMemory_ = true;
    }
  } catch (const std::bad_alloc&) {
    const MutexLock lock(mutex_);
    threadOutOfMemory_ = true;
  }
}

void HallKeeper::measureLoop() {
  const std::int64_t interval =
      std::chrono::microseconds(options_.rowInterval).count();
  std::int64_t nextRow = rows_.started() + interval;
  long measurements = 0;
  std::optional<SoupWarrior> candidate;
  // next comes back with a candidate, or without one when a row is due, and is false once the plan
  // is stopped.
  while (plan_.next(nextRow, candidate)) {
    if (clock_.nowMicros() >= nextRow) {
      writeRow();
      // Reckoned from the time after the row was written, since writing it reads the soup and may
      // take a while.
      nextRow = nextRowDue(nextRow, clock_.nowMicros(), interval);
    }
    if (!candidate) continue;
    const std::int64_t begun = clock_.nowMicros();
    try {
      // Some turns go to the best warrior the plan knows instead of the new child. If its cell no
      // longer yields a warrior, the child is measured after all.
      if (isRecheck(++measurements)) {
        if (std::optional<SoupWarrior> best = plan_.best()) {
          if ((best = cellNow(std::move(*best)))) candidate = best;
        }
      }
      measure(*candidate);
      // The parent stays in the soup as a proven winner; most often its
      // program is known already and costs nothing.
      if (std::optional<SoupWarrior> parent = parentNow(ctx_, *candidate)) {
        measure(*parent);
      }
    } catch (const FileError&) {
      // A file that could not be read: this candidate is skipped.
    }
    const std::int64_t now = clock_.nowMicros();
    // The pause follows from how long this turn took, so that measuring keeps to its share of the
    // time. A rest cut off by stop ends the thread.
    const std::int64_t rest = restAfter(now - begun, options_.dutyCycle);
    if (rest > 0 && !plan_.rest(now + rest)) return;
  }
}

void HallKeeper::measure(const SoupWarrior& candidate) {
  const std::string program = warriorProgram(candidate.text);
  if (program.empty()) return;
  const std::string key = programKey(program);
  // Only with fixed positions is a measurement the same when made again.
  const bool fixed = ctx_.settings.benchfixed != 0;
  // The benchmark is part of the key because known_ outlives a run: a score against one set must
  // not answer for another.
  const std::string knownAs = measurementKey(key, against_);
  const auto found = fixed ? known_.find(knownAs) : known_.end();
  // Without fixed positions found is the end iterator as well, so the warrior fights each time.
  const std::optional<HallMeasurement> measured =
      found != known_.end() ? found->second : measureAnew(candidate, key);
  if (!measured) return;
  if (fixed && found == known_.end()) {
    if (known_.size() >= kKnownLimit) known_.clear();
    known_[knownAs] = *measured;
  }
  // The plan hears of remembered results too, not just of new battles.
  plan_.measured(candidate, *measured);
}

std::optional<HallMeasurement> HallKeeper::measureAnew(
    const SoupWarrior& candidate, const std::string& key) {
  // The name comes from the program's key, so the same program gets the same name wherever it was
  // bred.
  const std::string named =
      renamedWarrior(candidate.text, hallName(key), ctx_.settings.authorline);
  const std::string warrior = workName(".red");
  if (!writeHallFile(options_.dir, warrior, named)) {
    stopKeeping("cannot write", options_.dir + "/" + warrior, errno);
    return std::nullopt;
  }
  // Only a warrior that could enter the hall meets the whole set.
  std::optional<float> entryScore;
  // With 10 places and 9 entries no score is asked for; with 10 entries the lowest one becomes the
  // bar to pass.
  if (const std::vector<HallEntry> entries = store_.entries();
      static_cast<int>(entries.size()) >= options_.size) {
    entryScore = entries.back().score;
  }
  const std::optional<HallMeasurement> measured = meter_->measure(
      options_.dir + "/" + warrior, benchWarriorName(named), entryScore);
  // A measurement that was broken off is returned to the caller but not entered, since its score
  // does not cover the whole set.
  if (measured && measured->whole &&
      store_.enter({named, key, measured->score, against_,
                    rows_.hallFights(candidate.fights),
                    localTimeText("%Y-%m-%dT%H:%M:%S"), candidate.cell,
                    candidate.generation, candidate.origin}) ==
          HallStore::Outcome::kFailed) {
    stopKeeping("cannot enter a warrior into", options_.dir, errno);
    return std::nullopt;
  }
  return measured;
}

void HallKeeper::writeRow() {
  if (!options_.progressRows) return;
  RowFacts facts = rows_.next(clock_.nowMicros(), plan_.fights());
  facts.time = localTimeText("%Y-%m-%dT%H:%M:%S");
  facts.sample = plan_.takeSample();
  const std::vector<HallEntry> entries = store_.entries();
  if (!entries.empty()) facts.best = entries.front().score;
  const SoupFigures soup = readSoupFigures(ctx_);
  facts.species = soup.species;
  facts.meanLength = soup.meanLength;
  const ProgressRow row = progressRow(facts);

  // Only the first row of a run carries the seed.
  const std::string note = firstRow_ && options_.seed
                               ? "seed " + std::to_string(*options_.seed)
                               : "";
  firstRow_ = false;
  // Without the log the row is only shown. When the append fails, stopKeeping has already told the
  // user, so the row is not printed.
  if (log_ != nullptr && !appendProgressRow(options_.dir, row, note)) {
    stopKeeping("cannot append to", options_.dir + "/" + kProgressFileName,
                errno);
    return;
  }
  if (progress_ == nullptr) return;
  std::string bestFile;
  std::string bestAgainst;
  std::string standing;
  if (!entries.empty()) {
    bestFile = options_.dir + "/" + entries.front().fileName;
    bestAgainst = entries.front().against;
    // A standing makes sense only for a score won against this run's benchmark; an entry from an
    // older set gets none.
    if (entries.front().against == against_) {
      standing = yardstick_.standing(entries.front().score);
    }
  }
  const std::string line = progressRowLine(row, localTimeText("%H:%M:%S"),
                                           bestFile, bestAgainst, standing);
  // Here the line end goes in front, and the output is left at the end of the row's text.
  if (options_.lineEndFirst) {
    *progress_ << ("\n" + line) << std::flush;
  } else {
    printLine(*progress_, line);
  }
}

}  // namespace quillora
