/*
 * Passes pieces straight to the console, drops them, or gathers them into one text whose line
 * count and age are checked when a line is done.
 */
#include "control/report_output.h"

#include <algorithm>

namespace quillora {

ReportOutput::ReportOutput(Console& console, Clock& clock, bool shown, int jobs,
                           bool quiet)
    : console_(console),
      clock_(clock),
      shown_(shown),
      quiet_(quiet && !shown),
      batchLines_(std::max(1, jobs)) {}

void ReportOutput::add(std::string_view piece) {
  if (shown_) {
    console_.print(piece);
  } else if (!quiet_) {
    text_ += piece;
  }
}

// With the map or when quiet the text stays empty, so neither clock nor count is touched.
void ReportOutput::lineDone() {
  if (text_.empty()) return;
  const std::int64_t now = clock_.nowMicros();
  if (lines_++ == 0) since_ = now;
  if (lines_ >= batchLines_ || now - since_ >= kBatchMicros) {
    flush();
  }
}

void ReportOutput::flush() {
  if (text_.empty()) return;
  console_.print(text_);
  text_.clear();
  lines_ = 0;
}

}  // namespace quillora
