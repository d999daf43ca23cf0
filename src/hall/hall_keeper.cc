#include "hall/hall_keeper.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

#include "base/errors.h"
#include "base/number_text.h"
#include "base/text_file.h"
#include "base/thread_start.h"
#include "hall/hall_folder.h"
#include "hall/hall_plot.h"
#include "hall/progress_log.h"
#include "hall/warrior_identity.h"
#include "soup/cell_naming.h"
#include "soup/warrior_header_reader.h"
#include "tools/bench_report.h"

namespace quillora {
namespace {

using Steady = std::chrono::steady_clock;

// Every this many measurements, the cell of the run's best is measured
// again as it is now, instead of the newest child.
constexpr long kRecheckEvery = 4;

constexpr std::size_t kKnownLimit = 100000;

std::string localTime(const char* format) {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, format, &parts);
  return text;
}

double secondsBetween(Steady::time_point from, Steady::time_point to) {
  return std::chrono::duration<double>(to - from).count();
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

double measuringDutyCycle(unsigned cores) {
  if (cores >= 4) return 1;
  if (cores >= 2) return 0.5;
  return 0.2;
}

int measuringServers(unsigned cores, int jobs) {
  // Where the hall measures all the time, at least two: one server beside
  // 14 battles on 15 cores examined 0.4 to 1.0 of what the hall through the
  // shell did, two 1.4 to 1.7 at 0.93 of the run's speed.
  const int fewest = measuringDutyCycle(cores) >= 1 ? 2 : 1;
  return std::clamp((static_cast<int>(cores) - jobs - 2) / 2, fewest, 6);
}

HallKeeper::HallKeeper(const ProgramContext& ctx, HallOptions options,
                       std::ostream* progress)
    : live_(ctx),
      options_(std::move(options)),
      progress_(progress),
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
    off = hallFilesProblem(options_.dir);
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
  started_ = Steady::now();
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
  shell_ = std::make_unique<BackgroundShell>();
  meter_ = makeHallMeter(ctx_.settings, yardstick_, *shell_, options_.servers,
                         options_.measuringServers);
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
  if (pending_ && child.generation < pending_->generation) return;
  // The thread waits only for a candidate to appear; a replaced one needs
  // no wake-up, which spares the run a system call per fight.
  const bool appears = !pending_;
  pending_ = Candidate{child.path, child.text,
                       cellStem(ctx_, cellFileName(ctx_, child.x, child.y)),
                       child.generation, child.origin,
                       // As the log counts: on from its last row.
                       baseFights_ + child.fights};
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
  bool fought = false;
  {
    const MutexLock lock(mutex_);
    fought = runFights_ > 0;
  }
  // A run whose start failed (its first battle could not run) made no
  // fight: it adds no row.
  if (stopped() || !fought) {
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
    const double seconds = secondsBetween(started_, Steady::now());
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
  if (shell_) shell_->cancel();
  if (meter_) meter_->cancel();
  if (thread_.joinable()) thread_.join();
}

bool HallKeeper::waitOrStop(Steady::time_point until) {
  const MutexLock lock(mutex_);
  while (!stop_ && Steady::now() < until) wake_.waitUntil(mutex_, until);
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
  Steady::time_point nextRow = started_ + options_.rowInterval;
  long measurements = 0;
  for (;;) {
    std::optional<Candidate> candidate;
    {
      const MutexLock lock(mutex_);
      while (!stop_ && !pending_ && Steady::now() < nextRow) {
        wake_.waitUntil(mutex_, nextRow);
      }
      if (stop_) return;
      candidate = std::move(pending_);
      pending_.reset();
    }
    if (Steady::now() >= nextRow) {
      writeRow();
      nextRow = std::max(nextRow + options_.rowInterval,
                         Steady::now() + options_.rowInterval / 2);
    }
    if (!candidate) continue;
    const Steady::time_point begun = Steady::now();
    try {
      if (++measurements % kRecheckEvery == 0) {
        if (std::optional<Candidate> best = bestCellNow()) candidate = best;
      }
      measure(*candidate);
      // The parent stays in the soup as a proven winner; most often its
      // program is known already and costs nothing.
      if (std::optional<Candidate> parent = parentNow(*candidate)) {
        measure(*parent);
      }
    } catch (const FileError&) {
      // A file that could not be read: this candidate is skipped.
    }
    if (options_.dutyCycle < 1) {
      const auto spent = Steady::now() - begun;
      const auto rest = std::chrono::duration_cast<Steady::duration>(
          spent * (1 / options_.dutyCycle - 1));
      if (waitOrStop(Steady::now() + rest)) return;
    }
  }
}

std::optional<HallKeeper::Candidate> HallKeeper::parentNow(
    const Candidate& child) {
  LineCursor lines(child.text);
  std::string_view line;
  while (lines.next(line)) {
    if (!line.starts_with(";parent")) continue;
    const std::size_t start = line.find(' ');
    if (start == std::string_view::npos) return std::nullopt;
    const std::string_view names = trimLeadingSpaces(line.substr(start));
    const std::string name(names.substr(0, names.find(' ')));
    Candidate parent;
    parent.path = soupFilePath(ctx_, name);
    if (name.empty() || !readTextFile(parent.path, parent.text)) {
      return std::nullopt;
    }
    const WarriorHeader header = scanWarriorHeader(parent.text);
    if (header.length == 0) return std::nullopt;
    parent.cell = cellStem(ctx_, name);
    parent.generation = header.generation;
    parent.origin = header.origin;
    parent.fights = child.fights;
    return parent;
  }
  return std::nullopt;
}

std::optional<HallKeeper::Candidate> HallKeeper::bestCellNow() {
  std::optional<Candidate> best;
  {
    const MutexLock lock(mutex_);
    best = best_;
  }
  if (!best) return std::nullopt;
  std::string text;
  if (!readTextFile(best->path, text)) return std::nullopt;
  const WarriorHeader header = scanWarriorHeader(text);
  if (header.length == 0) return std::nullopt;
  best->text = std::move(text);
  best->generation = header.generation;
  best->origin = header.origin;
  return best;
}

void HallKeeper::measure(const Candidate& candidate) {
  const std::string program = warriorProgram(candidate.text);
  if (program.empty()) return;
  const std::string key = programKey(program);
  const Settings& s = ctx_.settings;
  std::optional<HallMeasurement> measured;
  if (const auto found = known_.find(key); found != known_.end()) {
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
      known_[key] = *measured;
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
  const Steady::time_point now = Steady::now();
  ProgressRow row;
  row.time = localTime("%Y-%m-%dT%H:%M:%S");
  row.elapsed = baseElapsed_ + secondsBetween(started_, now);
  std::vector<float> sample;
  long fights = 0;
  {
    const MutexLock lock(mutex_);
    sample.swap(sample_);
    fights = runFights_;
  }
  row.fights = baseFights_ + fights;
  const double seconds = secondsBetween(lastRowTime_, now);
  row.fightsPerSecond =
      seconds > 0 ? static_cast<double>(fights - lastRowFights_) / seconds : 0;
  lastRowTime_ = now;
  lastRowFights_ = fights;

  const std::vector<HallEntry> entries = store_.entries();
  if (!entries.empty()) row.bestScore = entries.front().score;
  row.sampleSize = static_cast<int>(sample.size());
  if (!sample.empty()) {
    row.sampleBest = *std::max_element(sample.begin(), sample.end());
    double total = 0;
    for (const float score : sample) total += score;
    row.sampleMean = static_cast<float>(total / sample.size());
  }

  std::set<std::string> species;
  long warriors = 0;
  long instructions = 0;
  const int xsize = static_cast<int>(ctx_.settings.xsize);
  const int ysize = static_cast<int>(ctx_.settings.ysize);
  for (int y = 1; y <= ysize; ++y) {
    for (int x = 1; x <= xsize; ++x) {
      WarriorHeader header;
      try {
        header = readWarriorHeader(ctx_, x, y);
      } catch (const FileError&) {
        continue;
      }
      if (header.length == 0) continue;
      ++warriors;
      instructions += header.length;
      species.insert(toLower(header.species));
    }
  }
  row.species = static_cast<int>(species.size());
  row.meanLength =
      warriors > 0 ? static_cast<double>(instructions) / warriors : 0;

  const std::string note = firstRow_ && options_.seed
                               ? "seed " + std::to_string(*options_.seed)
                               : "";
  firstRow_ = false;
  if (log_ != nullptr && !appendProgressRow(options_.dir, row, note)) {
    stopKeeping("cannot append to", options_.dir + "/" + kProgressFileName,
                errno);
    return;
  }
  if (progress_ != nullptr) {
    std::string line = "hall " + localTime("%H:%M:%S") + "  fights " +
                       std::to_string(row.fights) + "  " +
                       rateText(row.fightsPerSecond) + " fights/s";
    if (!entries.empty()) {
      line += "  best " + scoreText(entries.front().score) + " against " +
              entries.front().against + "  " + options_.dir + "/" +
              entries.front().fileName;
      if (entries.front().against == against_) {
        const std::string standing = yardstick_.standing(entries.front().score);
        if (!standing.empty()) line += "  " + standing;
      }
    }
    if (options_.lineEndFirst) {
      *progress_ << ("\n" + line) << std::flush;
    } else {
      printLine(*progress_, line);
    }
  }
}

}  // namespace quillora
