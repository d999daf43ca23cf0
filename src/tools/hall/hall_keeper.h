// The hall of fame kept during an evolution run. It takes a steady sample of
// the children the run breeds (whenever it is free, the child of the longest
// line of winners bred since it last took one) with the winner that bred it,
// and now and then the current warrior of the cell that gave the best so far;
// it measures each with the benchmark on a thread of its own, with its own
// shell and work files, so that the run never waits, and enters the strong
// ones into the hall. Once a row interval, and at the end of a run, it
// appends a row to the progress log; at the end it also draws the chart.
#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/run_observer.h"
#include "platform/background_shell.h"
#include "settings/program_context.h"
#include "tools/hall/hall_store.h"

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
  // A progress line begins with its line end instead of ending with it: on
  // a terminal shared with report lines, each of which is ended only by the
  // next, it then stands on a line of its own.
  bool lineEndFirst = false;
};

// The measuring thread's share of time on a machine with cores cores: a
// whole core from four on, less below, so that evolution keeps most of its
// speed.
double measuringDutyCycle(unsigned cores);

class HallKeeper final : public RunObserver {
 public:
  // progress receives the progress line of every row and the line telling
  // that the hall is off (standard error without the soup shown); nullptr
  // for none. ctx must outlive the keeper: each run starts with a copy of
  // it as it is then, which the keeper reads the soup and measures with.
  HallKeeper(const ProgramContext& ctx, HallOptions options,
             std::ostream* progress);
  ~HallKeeper() override;

  void runStarted() override;
  void childBred(const BredChild& child) override;
  void runEnded() override;

  // One line on the hall for the menu: its best score, fights and fights
  // per second, or why it is off.
  std::string summary();
  const HallStore& store() const { return store_; }
  const std::string& dir() const { return options_.dir; }
  // Returns the number of warriors measured since the keeper was made.
  long measuredCount();

 private:
  struct Candidate {
    std::string path;
    std::string text;
    std::string cell;
    float generation = 0;
    std::string origin;
    long fights = 0;
  };

  void work();
  void measure(const Candidate& candidate);
  // The warrior now in the cell of the child's first parent (the winner
  // that bred it), if that is a cell of the soup.
  std::optional<Candidate> parentNow(const Candidate& child);
  // The warrior now in the cell that gave the run's best.
  std::optional<Candidate> bestCellNow();
  void writeRow();
  void stopThread();
  bool waitOrStop(std::chrono::steady_clock::time_point until);

  const ProgramContext& live_;
  ProgramContext ctx_;
  const HallOptions options_;
  std::ostream* const progress_;
  HallStore store_;
  std::string against_;
  std::string offReason_;
  std::unique_ptr<BackgroundShell> shell_;
  std::thread thread_;
  bool keeping_ = false;  // between runStarted and runEnded, hall on

  std::mutex mutex_;
  std::condition_variable wake_;
  bool stop_ = false;
  std::optional<Candidate> pending_;
  long runFights_ = 0;
  std::vector<float> sample_;      // scores measured since the last row
  std::optional<Candidate> best_;  // the run's best candidate
  float bestScore_ = 0;
  long measured_ = 0;

  // Rows: what the log held at the start, and the row before.
  std::chrono::steady_clock::time_point started_;
  double baseElapsed_ = 0;
  long baseFights_ = 0;
  std::chrono::steady_clock::time_point lastRowTime_;
  long lastRowFights_ = 0;

  // Scores already measured, by program key (the benchmark is
  // deterministic with fixed positions).
  std::unordered_map<std::string, float> known_;
};

}  // namespace quillora
