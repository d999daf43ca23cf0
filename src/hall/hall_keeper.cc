#include "hall/hall_keeper.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>

#include "base/errors.h"
#include "base/number_text.h"
#include "base/thread_start.h"
#include "hall/hall_plan.h"
#include "hall/hall_plot.h"
#include "hall/progress_log.h"
#include "hall/soup_figures.h"
#include "hall/warrior_identity.h"
#include "platform/background_shell.h"
#include "soup/cell_naming.h"
#include "tools/bench_report.h"

namespace quillora {
namespace {

constexpr std::size_t kKnownLimit = 100000;

std::string localTime(const char* format) {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, format, &parts);
  return text;
}

std::string scoreText(float score) { return numberTextBare(score); }

std::string rateText(double fightsPerSecond) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", fightsPerSecond);
  return text;
}

// One line, written whole.
void printLine(std::ostream& out, const std::string& line) {
  out << (line + "\n") << std::flush;
}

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
      ctx_(ctx),
      yardstick_(chooseHallYardstick(ctx, options_.bench)) {}

HallKeeper::~HallKeeper() { stopThread(); }

void HallKeeper::runStarted() {
  // The options menu may have changed the benchmark since the last run.
  ctx_ = live_;
  yardstick_ = chooseHallYardstick(ctx_, options_.bench);
  against_ = yardstick_.against();
  std::string off;
  if (yardstick_.opponents.empty()) {
    off =
        "no benchmark warriors match " + yardstick_.dir + "/" + yardstick_.mask;
  } else {
    off = hallFolderProblem(options_.dir,
                            {kProgressFileName, kProgressChartName});
  }
  {
    const MutexLock lock(mutex_);
    offReason_.clear();
    threadError_ = nullptr;
    threadOutOfMemory_ = false;
  }
  if (off.empty() && options_.progressRows) off = takeLog();
  if (!off.empty()) {
    {
      const MutexLock lock(mutex_);
      offReason_ = "Hall of fame off: " + off;
    }
    say("Hall of fame off: " + off);
    return;
  }
  if (progress_ != nullptr && !yardstick_.note.empty()) {
    printLine(*progress_, yardstick_.note);
  }
  removeStaleWorkFiles(options_.dir);
  if (const std::vector<std::string> leftOut = store_.leftOut();
      !leftOut.empty()) {
    std::string line;
    for (const std::string& entry : leftOut) {
      line += (line.empty() ? "" : ", ") + options_.dir + "/" + entry;
    }
    say("Hall of fame: left out " + line);
  }
  const std::optional<ProgressRow> last =
      log_ ? lastProgressRow(options_.dir) : std::nullopt;
  baseElapsed_ = last ? last->elapsed : 0;
  baseFights_ = last ? last->fights : 0;
  started_ = clock_.nowMicros();
  lastRowTime_ = started_;
  lastRowFights_ = 0;
  firstRow_ = true;
  {
    const MutexLock lock(mutex_);
    stop_ = false;
    pending_.reset();
    runFights_ = 0;
    sample_.clear();
    best_.reset();
    bestScore_ = 0;
  }
  meter_ = meters_->meterFor(ctx_.settings, yardstick_);
  thread_ = startThread([this] { work(); });
  keeping_ = true;
}

// One run's rows at a time: the fights and seconds of a log count on from
// its last row, which two runs at once would each count from.
std::string HallKeeper::takeLog() {
  log_.reset();
  const std::string path = options_.dir + "/" + kProgressFileName;
  auto log = std::make_unique<LogHold>(options_.dir, kProgressFileName);
  int error = log->error();
  if (error == EWOULDBLOCK) {
    say("Hall of fame: " + path +
        " is kept by another run; this run adds no rows to it");
    return "";
  }
  if (error == 0 && startProgressLog(options_.dir)) {
    log_ = std::move(log);
    return "";
  }
  if (error == 0) error = errno;
  if (isResourceShortage(error)) throw FileError{path, systemReason(error)};
  return "cannot write " + path + ": " + systemReason(error);
}

void HallKeeper::say(const std::string& line) {
  if (progress_ != nullptr) printLine(*progress_, line);
}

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
    if (!offReason_.empty() || threadError_) return;
    stop_ = true;
    // Disk space or descriptors that run out are the program's error
    // stop, not the hall's.
    if (isResourceShortage(error)) {
      threadError_ = std::make_exception_ptr(FileError{file, reason});
      return;
    }
    offReason_ = "Hall of fame stopped: " + doing + " " + file + ": " + reason;
  }
  say("Hall of fame stopped: " + doing + " " + file + ": " + reason);
}

bool HallKeeper::stopped() {
  const MutexLock lock(mutex_);
  return !offReason_.empty();
}

void HallKeeper::childBred(const BredChild& child) {
  if (!keeping_) return;
  const MutexLock lock(mutex_);
  runFights_ = child.fights;
  // Of the children bred while the thread measures, the one of the longest
  // line of winners is measured next.
  if (!takesCandidatesPlace(
          pending_ ? std::optional<float>(pending_->generation) : std::nullopt,
          child.generation)) {
    return;
  }
  // The thread waits only for a candidate to appear; a replaced one needs
  // no wake-up, which spares the run a system call per fight.
  const bool appears = !pending_;
  pending_ = Candidate{child.path,
                       child.text,
                       cellStem(ctx_, cellFileName(ctx_, child.x, child.y)),
                       child.generation,
                       child.origin,
                       child.fights};
  if (appears) wake_.notifyAll();
}

void HallKeeper::runEnded() {
  if (!keeping_) return;
  stopThread();
  // Its resident simulator ends with the run, as the run's own do.
  meter_.reset();
  keeping_ = false;
  std::error_code ignored;
  std::filesystem::remove(options_.dir + "/" + workName(".red"), ignored);
  std::filesystem::remove(options_.dir + "/" + workName(".out"), ignored);
  if (stopped()) {
    log_.reset();
    return;
  }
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
  std::string line = "Hall (H): " + std::to_string(entries.size()) +
                     " warriors, best " + scoreText(entries.front().score);
  if (keeping_) {
    // During a run: its fights so far and their rate.
    long fights = 0;
    {
      const MutexLock lock(mutex_);
      fights = runFights_;
    }
    const double seconds = (clock_.nowMicros() - started_) / 1e6;
    return line + ", " + std::to_string(baseFights_ + fights) + " fights, " +
           rateText(seconds > 0 ? fights / seconds : 0) + " fights/s";
  }
  if (const std::optional<ProgressRow> last = lastProgressRow(options_.dir)) {
    line += ", " + std::to_string(last->fights) + " fights, " +
            rateText(last->fightsPerSecond) + " fights/s";
  }
  return line;
}

long HallKeeper::measuredCount() {
  const MutexLock lock(mutex_);
  return measured_;
}

void HallKeeper::stopThread() {
  {
    const MutexLock lock(mutex_);
    stop_ = true;
    wake_.notifyAll();
  }
  if (meter_) meter_->cancel();
  if (thread_.joinable()) thread_.join();
}

bool HallKeeper::waitOrStop(std::int64_t until) {
  const MutexLock lock(mutex_);
  for (std::int64_t now; !stop_ && (now = clock_.nowMicros()) < until;) {
    wake_.waitFor(mutex_, std::chrono::microseconds(until - now));
  }
  return stop_;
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
  std::int64_t nextRow = started_ + interval;
  long measurements = 0;
  for (;;) {
    std::optional<Candidate> candidate;
    {
      const MutexLock lock(mutex_);
      for (std::int64_t now;
           !stop_ && !pending_ && (now = clock_.nowMicros()) < nextRow;) {
        wake_.waitFor(mutex_, std::chrono::microseconds(nextRow - now));
      }
      if (stop_) return;
      candidate = std::move(pending_);
      pending_.reset();
    }
    if (clock_.nowMicros() >= nextRow) {
      writeRow();
      nextRow = nextRowDue(nextRow, clock_.nowMicros(), interval);
    }
    if (!candidate) continue;
    const std::int64_t begun = clock_.nowMicros();
    try {
      if (isRecheck(++measurements)) {
        if (std::optional<Candidate> best = bestCellNow()) candidate = best;
      }
      measure(*candidate);
      // The parent stays in the soup as a proven winner; most often its
      // program is known already and costs nothing.
      if (std::optional<Candidate> parent = parentNow(ctx_, *candidate)) {
        measure(*parent);
      }
    } catch (const FileError&) {
      // A file that could not be read: this candidate is skipped.
    }
    const std::int64_t now = clock_.nowMicros();
    const std::int64_t rest = restAfter(now - begun, options_.dutyCycle);
    if (rest > 0 && waitOrStop(now + rest)) return;
  }
}

std::optional<HallKeeper::Candidate> HallKeeper::bestCellNow() {
  std::optional<Candidate> best;
  {
    const MutexLock lock(mutex_);
    best = best_;
  }
  if (!best) return std::nullopt;
  return cellNow(std::move(*best));
}

void HallKeeper::measure(const Candidate& candidate) {
  const std::string program = warriorProgram(candidate.text);
  if (program.empty()) return;
  const std::string key = programKey(program);
  const Settings& s = ctx_.settings;
  // Only with fixed positions is a measurement the same when made again.
  const std::string knownAs = measurementKey(key, against_);
  const auto found = s.benchfixed != 0 ? known_.find(knownAs) : known_.end();
  std::optional<HallMeasurement> measured;
  if (found != known_.end()) {
    measured = found->second;
  } else {
    const std::string named =
        renamedWarrior(candidate.text, hallName(key), s.authorline);
    const std::string warrior = workName(".red");
    if (!writeHallFile(options_.dir, warrior, named)) {
      stopKeeping("cannot write", options_.dir + "/" + warrior, errno);
      return;
    }
    // Only a warrior that could enter the hall meets the whole set.
    std::optional<float> entryScore;
    if (const std::vector<HallEntry> entries = store_.entries();
        static_cast<int>(entries.size()) >= options_.size) {
      entryScore = entries.back().score;
    }
    measured =
        meter_->measure(options_.dir + "/" + warrior, benchWarriorName(named),
                        options_.dir + "/" + workName(".out"), entryScore);
    if (!measured) return;
    if (s.benchfixed != 0) {
      if (known_.size() >= kKnownLimit) known_.clear();
      known_[knownAs] = *measured;
    }
    if (measured->whole &&
        store_.enter({named, key, measured->score, against_, candidate.fights,
                      localTime("%Y-%m-%dT%H:%M:%S"), candidate.cell,
                      candidate.generation, candidate.origin}) ==
            HallStore::Outcome::kFailed) {
      stopKeeping("cannot enter a warrior into", options_.dir, errno);
      return;
    }
  }
  const MutexLock lock(mutex_);
  ++measured_;
  sample_.push_back(measured->score);
  if (measured->whole && (!best_ || measured->score > bestScore_)) {
    best_ = candidate;
    bestScore_ = measured->score;
  }
}

void HallKeeper::writeRow() {
  if (!options_.progressRows) return;
  const std::int64_t now = clock_.nowMicros();
  RowFacts facts;
  facts.time = localTime("%Y-%m-%dT%H:%M:%S");
  facts.baseElapsed = baseElapsed_;
  facts.baseFights = baseFights_;
  facts.runMicros = now - started_;
  {
    const MutexLock lock(mutex_);
    facts.sample.swap(sample_);
    facts.runFights = runFights_;
  }
  facts.rowMicros = now - lastRowTime_;
  facts.rowFights = facts.runFights - lastRowFights_;
  lastRowTime_ = now;
  lastRowFights_ = facts.runFights;
  const std::vector<HallEntry> entries = store_.entries();
  if (!entries.empty()) facts.best = entries.front().score;
  const SoupFigures soup = readSoupFigures(ctx_);
  facts.species = soup.species;
  facts.meanLength = soup.meanLength;
  const ProgressRow row = progressRow(facts);

  const std::string note = firstRow_ && options_.seed
                               ? "seed " + std::to_string(*options_.seed)
                               : "";
  firstRow_ = false;
  if (log_ != nullptr && !appendProgressRow(options_.dir, row, note)) {
    stopKeeping("cannot append to", options_.dir + "/" + kProgressFileName,
                errno);
    return;
  }
  if (progress_ == nullptr) return;
  std::string bestFile;
  std::string standing;
  if (!entries.empty()) {
    bestFile = options_.dir + "/" + entries.front().fileName;
    if (entries.front().against == against_) {
      standing = yardstick_.standing(entries.front().score);
    }
  }
  const std::string line =
      progressRowLine(row, localTime("%H:%M:%S"), bestFile, standing);
  if (options_.lineEndFirst) {
    *progress_ << ("\n" + line) << std::flush;
  } else {
    printLine(*progress_, line);
  }
}

}  // namespace quillora
