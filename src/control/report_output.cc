/*
 * Pieces are printed at once, gathered in one string or dropped; lineDone counts the gathered
 * lines and flush empties them.
 */
#include "control/report_output.h"

#include <algorithm>

namespace quillora {

ReportOutput::ReportOutput(Console& console, bool shown, int jobs, bool quiet)
    : console_(console),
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

void ReportOutput::lineDone() {
  if (text_.empty()) return;
  if (lines_++ == 0) since_ = std::chrono::steady_clock::now();
  // No timer runs, so age is checked only here: with batchLines_ 1 each line goes out now.
  if (lines_ >= batchLines_ ||
      std::chrono::steady_clock::now() - since_ >= kBatchTime) {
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
