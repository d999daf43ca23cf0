/*
 * Times a run from its start to its end and writes one closing line with the last fight count it
 * was told.
 */
#include "control/run_summary.h"

#include <cstdio>

#include "base/number_text.h"

namespace quillora {

std::string runSummaryLine(long fights, double seconds) {
  char rate[32];
  // Zero seconds gives a rate of 0.0 instead of a division by zero; 121 fights in 60.5 s give 2.0.
  std::snprintf(rate, sizeof rate, "%.1f", seconds > 0 ? fights / seconds : 0);
  return "Run ended: " + std::to_string(fights) + " fights in " +
         std::to_string(roundToWhole(seconds)) + " s, " + rate + " fights/s";
}

void RunSummary::runStarted() {
  started_ = clock_.nowMicros();
  running_ = true;
  fights_ = 0;
}

void RunSummary::runEnded() {
  const double seconds =
      running_ ? static_cast<double>(clock_.nowMicros() - started_) / 1e6 : 0;
  running_ = false;
  out_ << (runSummaryLine(fights_, seconds) + "\n") << std::flush;
}

}  // namespace quillora
