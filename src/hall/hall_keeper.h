// The hall of fame kept during an evolution run. It takes a steady sample of
// the children the run breeds (whenever it is free, the child of the longest
// line of winners bred since it last took one) with the winner that bred it,
// and now and then the current warrior of the cell that gave the best so far;
// it measures each against its yardstick (the broad set by default) on a
// thread of its own, with its own resident simulator (or shell) and work
// files, so that the run never waits, and enters the strong ones into the
// hall. Once a row interval, and at the end of a run, it
// appends a row to the progress log; at the end it also draws the chart.
// A hall that cannot be kept is off with one line at the start of a run; one
// that stops working during a run says so once and the run goes on without
// it. Only one run at a time writes the progress log.
#pragma once

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "base/errors.h"
#include "base/mutex.h"
#include "engine/run_observer.h"
#include "hall/hall_folder.h"
#include "hall/hall_meter.h"
#include "hall/hall_store.h"
#include "hall/hall_yardstick.h"
#include "platform/background_shell.h"
#include "platform/simulator_server.h"
#include "settings/program_context.h"

namespace quillora {

struct HallOptions {
  std::string dir = "hall";
  int size = 20;
  std::chrono::milliseconds rowInterval = std::chrono::minutes(1);
  // The share of its time the measuring thread spends measuring.
  double dutyCycle = 1;
  // Draw the progress chart as a PNG at the end of every run.
  bool plot = true;
  // Append rows to the progress log (and print their lines). Where several
  // keepers share one hall (islands), one of them writes the rows.
  bool progressRows = true;
  // The set measured against (--hall-bench): "" for the broad set.
  std::string bench;
  // Where the measuring thread gets its resident simulators, and how many
  // battles it keeps in flight on them; nullptr: it measures through the
  // shell, one battle at a time.
  SimulatorServers* servers = nullptr;
  int measuringServers = 1;
  // Seconds one battle may take (--battle-timeout); 0: derived from
  // benchrounds.
  double battleTimeout = 0;
  // The path its battles take where servers are given (--simulator).
  Simulator simulator = Simulator::kBuiltin;
  // The run's seed (--seed), named in the progress log before the run's
  // first row.
  std::optional<unsigned> seed;
  // A progress line begins with its line end instead of ending with it: on
  // a terminal shared with report lines, each of which is ended only by the
  // next, it then stands on a line of its own.
  bool lineEndFirst = false;
};

// The measuring thread's share of time on a machine with cores cores: a
// whole core from four on, less below, so that evolution keeps most of its
// speed.
double measuringDutyCycle(unsigned cores);

// The battles the measuring thread keeps in flight beside a run of jobs
// battles on a machine with cores cores: half the cores the run's battles,
// its loop and its writers leave, at least two (one where it measures part
// of the time) and at most six. Its battles yield the processor to the
// run's, but a busy machine still runs slower for them (bench/run.sh
// --only=hall measures it).
int measuringServers(unsigned cores, int jobs);

class HallKeeper final : public RunObserver {
 public:
  // progress receives the progress line of every row and the line telling
  // that the hall is off (standard error without the soup shown); nullptr
  // for none. ctx must outlive the keeper: each run starts with a copy of
  // it as it is then, which the keeper reads the soup and measures with.
  HallKeeper(const ProgramContext& ctx, HallOptions options,
             std::ostream* progress);
  ~HallKeeper() override;

  // Throws the resource error when the measuring thread cannot be started.
  void runStarted() override;
  void childBred(const BredChild& child) override;
  // Throws the error that stopped the measuring thread (memory, a process
  // or a thread the system would not give), so that the run ends with it.
  bool stopRequested() override;
  void runEnded() override;

  // One line on the hall for the menu: its best score, fights and fights
  // per second, or why it is off.
  std::string summary();
  const HallStore& store() const { return store_; }
  const std::string& dir() const { return options_.dir; }
  // What the hall measures against: as chosen at the last run's start, or
  // for the settings as they were when the keeper was made.
  const HallYardstick& yardstick() const { return yardstick_; }
  // Returns the number of warriors measured since the keeper was made.
  long measuredCount() EXCLUDES(mutex_);

 private:
  struct Candidate {
    std::string path;
    std::string text;
    std::string cell;
    float generation = 0;
    std::string origin;
    long fights = 0;
  };

  // The measuring thread: measureLoop, with the resource errors that end it
  // kept for stopRequested.
  void work() EXCLUDES(mutex_);
  void measureLoop() EXCLUDES(mutex_);
  void measure(const Candidate& candidate) EXCLUDES(mutex_);
  // Stops the measuring thread's work for this run: doing (e.g. "cannot
  // write") failed on file with the error number error. Says so once; a
  // resource that ran out is kept instead as the run's error stop.
  void stopKeeping(const std::string& doing, const std::string& file, int error)
      EXCLUDES(mutex_);
  // Holds the progress log for this run (log_) unless another run holds
  // it, which is said. Returns why the hall is off, "" when it is kept.
  std::string takeLog();
  // Prints line whole on the progress stream, if there is one.
  void say(const std::string& line);
  bool stopped() EXCLUDES(mutex_);
  // The warrior now in the cell of the child's first parent (the winner
  // that bred it), if that is a cell of the soup.
  std::optional<Candidate> parentNow(const Candidate& child);
  // The warrior now in the cell that gave the run's best.
  std::optional<Candidate> bestCellNow() EXCLUDES(mutex_);
  void writeRow() EXCLUDES(mutex_);
  void stopThread() EXCLUDES(mutex_);
  bool waitOrStop(std::chrono::steady_clock::time_point until) EXCLUDES(mutex_);

  // Fixed when made.
  const ProgramContext& live_;
  const HallOptions options_;
  std::ostream* const progress_;
  HallStore store_;  // the hall's files, locked on disk for each use

  // The run's thread, between runs; from runStarted, which sets them before
  // it starts the measuring thread, to runEnded, which joins that thread
  // first, the measuring thread reads them too.
  ProgramContext ctx_;
  HallYardstick yardstick_;
  std::string against_;
  std::unique_ptr<BackgroundShell> shell_;  // itself safe from any thread
  std::unique_ptr<HallMeter> meter_;        // its cancel safe from any thread
  // This run's hold on the progress log; rows are written iff it is held.
  std::unique_ptr<LogHold> log_;
  std::thread thread_;
  bool keeping_ = false;  // between runStarted and runEnded, hall on
  // Rows: what the log held at the start.
  std::chrono::steady_clock::time_point started_;
  double baseElapsed_ = 0;
  long baseFights_ = 0;

  // The measuring thread's, and the run's at the end once it is joined.
  // The row before.
  std::chrono::steady_clock::time_point lastRowTime_;
  long lastRowFights_ = 0;
  bool firstRow_ = true;  // the run's first row is still to come
  // Measurements already made, by program key (the benchmark is
  // deterministic with fixed positions).
  std::unordered_map<std::string, HallMeasurement> known_;

  // Shared by the run's thread and the measuring thread.
  Mutex mutex_;
  CondVar wake_;  // a candidate appeared, or stop_ was set
  bool stop_ GUARDED_BY(mutex_) = false;
  std::optional<Candidate> pending_ GUARDED_BY(mutex_);
  long runFights_ GUARDED_BY(mutex_) = 0;
  // Scores measured since the last row.
  std::vector<float> sample_ GUARDED_BY(mutex_);
  std::optional<Candidate> best_ GUARDED_BY(mutex_);  // the run's best
  float bestScore_ GUARDED_BY(mutex_) = 0;
  long measured_ GUARDED_BY(mutex_) = 0;
  std::string offReason_ GUARDED_BY(mutex_);  // why off; "" while kept
  // What ended the measuring thread; memory is told by a flag of its own,
  // which needs none.
  std::exception_ptr threadError_ GUARDED_BY(mutex_);
  bool threadOutOfMemory_ GUARDED_BY(mutex_) = false;
};

}  // namespace quillora
