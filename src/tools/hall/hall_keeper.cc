/*
 * Measures warriors on a background thread while the evolution run goes on. childBred puts a child
 * into the one-place slot pending_; work takes it out, measures it (or now and then the best cell)
 * and its parent, and passes new scores to the hall store. mutex_ guards what both threads touch:
 * the slot, the stop flag, the fight count and the run's scores. The other run state is set before
 * the thread starts and changed by the thread alone until stopThread has joined it, which is why
 * runEnded writes the last row only after that.
 */
#include "tools/hall/hall_keeper.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

#include "base/errors.h"
#include "base/number_text.h"
#include "base/text_file.h"
#include "soup/cell_naming.h"
#include "soup/warrior_header_reader.h"
#include "tools/bench_opponents.h"
#include "tools/benchmark.h"
#include "tools/hall/hall_folder.h"
#include "tools/hall/hall_plot.h"
#include "tools/hall/progress_log.h"
#include "tools/hall/warrior_identity.h"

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

// The process number keeps processes that share the folder apart and lets removeStaleWorkFiles
// tell whose file it is.
std::string workName(const char* extension) {
  return ".work-" + std::to_string(::getpid()) + extension;
}

}  // namespace

double measuringDutyCycle(unsigned cores) {
  if (cores >= 4) return 1;
  if (cores >= 2) return 0.5;
  return 0.2;
}

// store_ is built from options_, not from the moved-out parameter, so options_ must stay declared
// before store_ in the class.
HallKeeper::HallKeeper(const ProgramContext& ctx, HallOptions options,
                       std::ostream* progress)
    : live_(ctx),
      options_(std::move(options)),
      progress_(progress),
      store_(options_.dir, options_.size),
      ctx_(ctx) {}

HallKeeper::~HallKeeper() { stopThread(); }

// runEnded must come before the next call: assigning to thread_ while it is still joinable would
// end the program.
void HallKeeper::runStarted() {
  // The options menu may have changed the benchmark since the last run.
  ctx_ = live_;
  // A relative benchdir missing here is the installed set, as for key B.
  ctx_.settings.benchdir =
      benchDirectory(ctx_.settings.benchdir, ctx_.dataDirs);
  const Settings& s = ctx_.settings;
  against_ = s.benchdir + "/" + s.benchmask + ", " + scoreText(s.benchrounds) +
             " rounds";
  offReason_.clear();
  if (listBenchOpponents(s.benchdir, s.benchmask).empty()) {
    offReason_ = "Hall of fame off: no benchmark warriors match " + s.benchdir +
                 "/" + s.benchmask;
  } else if (!store_.prepare()) {
    offReason_ = "Hall of fame off: cannot use the folder " + options_.dir;
  }
  if (!offReason_.empty()) {
    if (progress_ != nullptr) printLine(*progress_, offReason_);
    return;
  }
  removeStaleWorkFiles(options_.dir);

  // The log's totals go on across runs: after a last row of 3600 s and 50000 fights, a row 60 s
  // and 800 fights into this run shows 3660 and 50800.
  const std::vector<ProgressRow> rows = readProgress(options_.dir);
  baseElapsed_ = rows.empty() ? 0 : rows.back().elapsed;
  baseFights_ = rows.empty() ? 0 : rows.back().fights;
  started_ = Steady::now();
  lastRowTime_ = started_;
  lastRowFights_ = 0;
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
  keeping_ = true;
  thread_ = std::thread([this] { work(); });
}

// Replaces a waiting child of the same or a lower generation: with 12 waiting, another 12 takes
// its place and an 11 is dropped, though the fight count is updated either way.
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
  keeping_ = false;
  std::error_code ignored;
  std::filesystem::remove(options_.dir + "/" + workName(".red"), ignored);
  std::filesystem::remove(options_.dir + "/" + workName(".out"), ignored);
  writeRow();
  if (options_.plot) {
    BackgroundShell plotter;
    plotProgress(plotter, options_.dir);
  }
}

// During a run the fights include earlier runs but the rate covers this run alone. Otherwise both
// come from the log's last row, whose rate covers only the time since the row before.
std::string HallKeeper::summary() {
  if (!offReason_.empty()) return offReason_;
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
  const std::vector<ProgressRow> rows = readProgress(options_.dir);
  if (!rows.empty()) {
    line += ", " + std::to_string(rows.back().fights) + " fights, " +
            rateText(rows.back().fightsPerSecond) + " fights/s";
  }
  return line;
}

long HallKeeper::measuredCount() {
  const MutexLock lock(mutex_);
  return measured_;
}

// stop_ goes first, so that a thread whose command is cut short by the cancel finds it set and
// leaves its loop. A second call, from the destructor after runEnded, finds nothing to join.
void HallKeeper::stopThread() {
  {
    const MutexLock lock(mutex_);
    stop_ = true;
    wake_.notifyAll();
  }
  if (shell_) shell_->cancel();
  if (thread_.joinable()) thread_.join();
}

bool HallKeeper::waitOrStop(Steady::time_point until) {
  const MutexLock lock(mutex_);
  while (!stop_ && Steady::now() < until) wake_.waitUntil(mutex_, until);
  return stop_;
}

void HallKeeper::work() {
  Steady::time_point nextRow = started_ + options_.rowInterval;
  long measurements = 0;
  for (;;) {
    std::optional<Candidate> candidate;
    {
      const MutexLock lock(mutex_);
      // Leaves the wait for a stop, a candidate or a due row, so rows are written even when no
      // child comes.
      while (!stop_ && !pending_ && Steady::now() < nextRow) {
        wake_.waitUntil(mutex_, nextRow);
      }
      if (stop_) return;
      candidate = std::move(pending_);
      // Moving from an optional leaves it engaged, so without the reset childBred would compare
      // with an emptied candidate and skip the wake-up.
      pending_.reset();
    }
    if (Steady::now() >= nextRow) {
      writeRow();
      // With 60 s rows, one due at 60 and done at 65 is followed at 120; one done at 130 is
      // followed at 160, not at once.
      nextRow = std::max(nextRow + options_.rowInterval,
                         Steady::now() + options_.rowInterval / 2);
    }
    if (!candidate) continue;
    const Steady::time_point begun = Steady::now();
    try {
      // Counts rounds, not the parents measured in them. Without a readable best the newest child
      // keeps its turn.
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
    // At a duty cycle of 0.2, 3 s of work are followed by 3 * (5 - 1) = 12 s of rest; the value
    // must be above 0. A stop cuts the rest short, so that runEnded need not sit through it.
    if (options_.dutyCycle < 1) {
      const auto spent = Steady::now() - begun;
      const auto rest = std::chrono::duration_cast<Steady::duration>(
          spent * (1 / options_.dutyCycle - 1));
      if (waitOrStop(Steady::now() + rest)) return;
    }
  }
}

// Takes the first line that starts with ";parent" and from it the word after the first blank:
// ";parents a.red b.red" gives a.red. Gives nothing when that file cannot be read or its header
// shows a length of 0.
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
    // Copied under the lock and read from disk after it, so that childBred does not wait for the
    // file. Path, cell and fight count stay those of the remembered candidate.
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
  std::optional<float> score;
  // known_ is used by the measuring thread alone and needs no lock. A program found here skips the
  // simulator and the store but still counts in the sample.
  if (const auto found = known_.find(key); found != known_.end()) {
    score = found->second;
  } else {
    const std::string named =
        renamedWarrior(candidate.text, hallName(key), s.authorline);
    const std::string warrior = workName(".red");
    if (!writeHallFile(options_.dir, warrior, named)) return;
    score = measureBenchmark(s, *shell_, options_.dir + "/" + warrior,
                             options_.dir + "/" + workName(".out"));
    if (!score) return;
    // Without fixed positions a program may score differently each time, so its score is not kept
    // and it is fought anew.
    if (s.benchfixed != 0) {
      if (known_.size() >= kKnownLimit) known_.clear();
      known_[key] = *score;
    }
    store_.enter({named, key, *score, against_, candidate.fights,
                  localTime("%Y-%m-%dT%H:%M:%S"), candidate.cell,
                  candidate.generation, candidate.origin});
  }
  const MutexLock lock(mutex_);
  ++measured_;
  sample_.push_back(*score);
  // The test of best_ lets a first score of 0 or less count; a tie keeps the earlier candidate.
  if (!best_ || *score > bestScore_) {
    best_ = candidate;
    bestScore_ = *score;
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
    // Swapping takes the scores and empties the list for the next row under one lock.
    sample.swap(sample_);
    fights = runFights_;
  }
  row.fights = baseFights_ + fights;
  const double seconds = secondsBetween(lastRowTime_, now);
  // From 900 fights at the row before to 1500 now in 60 s is 10 fights/s; both counts are this
  // run's, without baseFights_.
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
      // Lower case, so that spellings of a name that differ only in case count as one species.
      species.insert(toLower(header.species));
    }
  }
  row.species = static_cast<int>(species.size());
  row.meanLength =
      warriors > 0 ? static_cast<double>(instructions) / warriors : 0;

  appendProgressRow(options_.dir, row);
  if (progress_ != nullptr) {
    std::string line = "hall " + localTime("%H:%M:%S") + "  fights " +
                       std::to_string(row.fights) + "  " +
                       rateText(row.fightsPerSecond) + " fights/s";
    if (!entries.empty()) {
      line += "  best " + scoreText(entries.front().score) + "  " +
              options_.dir + "/" + entries.front().fileName;
    }
    if (options_.lineEndFirst) {
      *progress_ << ("\n" + line) << std::flush;
    } else {
      printLine(*progress_, line);
    }
  }
}

}  // namespace quillora
