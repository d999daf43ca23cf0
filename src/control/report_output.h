// Where a run's report lines go. With the map each piece is drawn at once.
// Without it a line goes out in one write when its iteration is done with
// it, whichever way the iteration ends; with several battles in flight the
// lines of up to one round of battles (at most kBatchMicros) go out together,
// as every write wakes the reader (a terminal, a pipe) and at thousands of
// fights a second that would cost the run's one loop a tenth of its time.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/console.h"

namespace quillora {

class ReportOutput {
 public:
  // jobs: the battles in flight at most. quiet: without the map, no line
  // goes out at all. clock: the time since the first line kept back.
  ReportOutput(Console& console, Clock& clock, bool shown, int jobs,
               bool quiet = false);
  ReportOutput(const ReportOutput&) = delete;
  ReportOutput& operator=(const ReportOutput&) = delete;
  ~ReportOutput() { flush(); }

  void add(std::string_view piece);
  // The pieces added so far make a whole line, or as much of it as there
  // will be.
  void lineDone();
  // Writes what has been kept back.
  void flush();

 private:
  static constexpr std::int64_t kBatchMicros = 50'000;

  Console& console_;
  Clock& clock_;
  bool shown_;
  bool quiet_;
  int batchLines_;
  int lines_ = 0;
  std::int64_t since_ = 0;  // when the first line kept back was done
  std::string text_;
};

// One iteration's share of the report: its line is done however the
// iteration ends.
class ReportLine {
 public:
  explicit ReportLine(ReportOutput& output) : output_(output) {}
  ReportLine(const ReportLine&) = delete;
  ReportLine& operator=(const ReportLine&) = delete;
  ~ReportLine() { output_.lineDone(); }

  void add(std::string_view piece) { output_.add(piece); }

 private:
  ReportOutput& output_;
};

}  // namespace quillora
