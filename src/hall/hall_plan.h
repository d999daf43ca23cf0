// The hall keeper's rules as plain functions of what it knows, so that each
// is tested by a table: which child is measured next, when the best cell is
// measured again, how a measurement is known again, when the next progress
// row is due, how long the measuring thread rests, and what a row holds and
// prints. Times are microseconds of the monotonic clock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hall/progress_log.h"

namespace quillora {

// Every this many measurements, the cell of the run's best is measured
// again as it is now, instead of the newest child.
inline constexpr long kRecheckEvery = 4;

// Returns true iff a child of generation childGeneration takes the place of
// the candidate waiting to be measured (pendingGeneration; nullopt: none):
// the child of the longest line of winners is measured next, on a tie the
// newer.
bool takesCandidatesPlace(std::optional<float> pendingGeneration,
                          float childGeneration);

// Returns true iff the measurement-th of a run (counting from 1) measures
// the run's best cell again instead of the newest child.
bool isRecheck(long measurement);

// The key a measurement is known again by: the warrior's program and the
// yardstick it was measured against (HallYardstick::against), so that a run
// whose yardstick changed (the options menu's benchmark rounds) measures
// again.
std::string measurementKey(const std::string& programKey,
                           const std::string& against);

// When the row after one due at due and written at now is due: an interval
// later, but at least half an interval after now, so that a row delayed by
// a long measurement does not bring the next one close behind it.
std::int64_t nextRowDue(std::int64_t due, std::int64_t now,
                        std::int64_t interval);

// How long the measuring thread rests after a measurement that took spent,
// so that it measures dutyCycle of its time (0 < dutyCycle <= 1; 1: never).
std::int64_t restAfter(std::int64_t spent, double dutyCycle);

// What a progress row is made of.
struct RowFacts {
  std::string time;            // local time, "2026-12-24T09:41:07"
  double baseElapsed = 0;      // seconds and fights of the log's last row
  long baseFights = 0;         // before the run
  std::int64_t runMicros = 0;  // since the run started
  long runFights = 0;          // of the run so far
  std::int64_t rowMicros = 0;  // since the row before (or the run's start)
  long rowFights = 0;          // since the row before
  std::optional<float> best;   // the hall's best score
  std::vector<float> sample;   // scores measured since the row before
  int species = 0;             // distinct species in the soup
  double meanLength = 0;       // mean instructions of its warriors
};

ProgressRow progressRow(const RowFacts& facts);

// The rows of one run: where the log stood at its start, and the row before.
class RunRows {
 public:
  // A run started at now on a log whose last row is last (none: a new log).
  void start(const std::optional<ProgressRow>& last, std::int64_t now);
  // The times and fights of a row at now, after the run's runFights fights;
  // the next row counts from this one.
  RowFacts next(std::int64_t now, long runFights);
  // The hall's fights after the run's runFights, and the run's fights per
  // second at now.
  long hallFights(long runFights) const { return baseFights_ + runFights; }
  double runRate(std::int64_t now, long runFights) const;
  std::int64_t started() const { return started_; }

 private:
  double baseElapsed_ = 0;
  long baseFights_ = 0;
  std::int64_t started_ = 0;
  std::int64_t lastRow_ = 0;
  long lastRowFights_ = 0;
};

// "19.96" as "20.0".
std::string rateText(double fightsPerSecond);

// The hall's line for the menu: "Hall (H): 3 warriors, best 150", with
// ", 1200 fights, 20.0 fights/s" when fights are known.
std::string hallSummary(std::size_t warriors, float best,
                        std::optional<long> fights, double fightsPerSecond);

// The line a row prints: "hall 09:41:07  fights 1200  20.0 fights/s", with
// "  best 150 against SET  hall/FILE" and "  standing" when there is a best
// (bestFile, measured against bestAgainst) and a standing. clock: the local
// time of day, "09:41:07".
std::string progressRowLine(const ProgressRow& row, const std::string& clock,
                            const std::string& bestFile,
                            const std::string& bestAgainst,
                            const std::string& standing);

}  // namespace quillora
