// The hall of fame kept during an evolution run. It takes a steady sample of
// the children the run breeds (whenever it is free, the child of the longest
// line of winners bred since it last took one) with the winner that bred it,
// and now and then the current warrior of the cell that gave the best so far;
// it measures each against its yardstick (the broad set by default) on a
// thread of its own, with the meter it is handed for the run and its own
// work files, so that the run never waits, and enters the strong ones into
// the hall. Its rules are the plain functions of hall_plan.h, what it
// measures next is its MeasuringPlan's, and its times are read from the
// clock it is handed. Once a row interval, and at the end of a run, it
// appends a row to the progress log; at the end it also draws the chart. A
// hall that cannot be kept is off with one line at the start of a run; one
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

#include "base/mutex.h"
#include "engine/run_observer.h"
#include "hall/hall_folder.h"
#include "hall/hall_plan.h"
#include "hall/hall_store.h"
#include "hall/hall_yardstick.h"
#include "hall/measuring_plan.h"
#include "hall/soup_warrior.h"
#include "hall/warrior_meter.h"
#include "platform/clock.h"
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
  // The run's seed (--seed), named in the progress log before the run's
  // first row.
  std::optional<unsigned> seed;
  // A progress line begins with its line end instead of ending with it: on
  // a terminal shared with report lines, each of which is ended only by the
  // next, it then stands on a line of its own.
  bool lineEndFirst = false;
};

class HallKeeper final : public RunObserver {
 public:
  // progress receives the progress line of every row and the line telling
  // that the hall is off (standard error without the soup shown); nullptr
  // for none. ctx and clock must outlive the keeper: each run starts with a
  // copy of ctx as it is then, which the keeper reads the soup and measures
  // with, on the meter meters makes for that run.
  HallKeeper(const ProgramContext& ctx, HallOptions options,
             std::ostream* progress, Clock& clock,
             std::unique_ptr<WarriorMeters> meters);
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
  long measuredCount() { return plan_.measuredCount(); }

 private:
  // Returns why the hall cannot be kept in this run, "" when it can.
  std::string offForRun();
  // The measuring thread: measureLoop, with the resource errors that end it
  // kept for stopRequested.
  void work() EXCLUDES(mutex_);
  void measureLoop() EXCLUDES(mutex_);
  void measure(const SoupWarrior& candidate) EXCLUDES(mutex_);
  // The measurement of a program not known yet, entered into the hall when
  // it is strong enough; nullopt when none was made.
  std::optional<HallMeasurement> measureAnew(const SoupWarrior& candidate,
                                             const std::string& key)
      EXCLUDES(mutex_);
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
  void writeRow() EXCLUDES(mutex_);
  void stopThread();

  // Fixed when made.
  const ProgramContext& live_;
  const HallOptions options_;
  std::ostream* const progress_;
  Clock& clock_;  // its nowMicros safe from any thread
  const std::unique_ptr<WarriorMeters> meters_;
  HallStore store_;  // the hall's files, locked on disk for each use
  // Shared by the run's thread and the measuring thread.
  MeasuringPlan plan_;

  // The run's thread, between runs; from runStarted, which sets them before
  // it starts the measuring thread, to runEnded, which joins that thread
  // first, the measuring thread reads them too.
  ProgramContext ctx_;
  HallYardstick yardstick_;
  std::string against_;
  std::unique_ptr<WarriorMeter> meter_;  // its cancel safe from any thread
  // This run's hold on the progress log; rows are written iff it is held.
  std::unique_ptr<LogHold> log_;
  std::thread thread_;
  bool keeping_ = false;  // between runStarted and runEnded, hall on

  // The measuring thread's, and the run's at the end once it is joined.
  RunRows rows_;
  bool firstRow_ = true;  // the run's first row is still to come
  // Measurements already made with fixed positions, by measurementKey: the
  // program and the yardstick (the benchmark is deterministic with fixed
  // positions).
  std::unordered_map<std::string, HallMeasurement> known_;

  // Shared by the run's thread and the measuring thread.
  Mutex mutex_;
  std::string offReason_ GUARDED_BY(mutex_);  // why off; "" while kept
  // What ended the measuring thread; memory is told by a flag of its own,
  // which needs none.
  std::exception_ptr threadError_ GUARDED_BY(mutex_);
  bool threadOutOfMemory_ GUARDED_BY(mutex_) = false;
};

}  // namespace quillora
