/*
 * Turns a program's output into timed report lines. Every reading method passes its chunks to
 * take, which splits them at line feeds and keeps an unfinished line for the next chunk.
 */
#include "report_reader.h"

#include <optional>
#include <stdexcept>

namespace quillora::bench {

bool ReportReader::readUntil(Clock::time_point until) {
  std::string chunk;
  while (Clock::now() < until) {
    if (!program_.readOutput(chunk, 5)) return false;
    take(chunk);
  }
  return true;
}

void ReportReader::drain() {
  std::string chunk;
  while (program_.readOutput(chunk, 0) && !chunk.empty()) take(chunk);
}

void ReportReader::readToEnd() {
  std::string chunk;
  while (program_.readOutput(chunk, 100)) take(chunk);
}

void ReportReader::awaitFirstReport(double limitSeconds) {
  const Clock::time_point limit =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(
                         std::chrono::duration<double>(limitSeconds));
  std::string chunk;
  while (lines.empty()) {
    if (!program_.readOutput(chunk, 20) || Clock::now() > limit) {
      // line_ is added because last words without a line feed have not reached other_.
      throw std::runtime_error("the program printed no report line:\n" +
                               other_ + line_);
    }
    take(chunk);
  }
}

void ReportReader::take(const std::string& chunk) {
  // Lines completed by one chunk share this time.
  const Clock::time_point now = Clock::now();
  for (const char c : chunk) {
    if (c != '\n') {
      line_ += c;
      continue;
    }
    if (const std::optional<ReportedFight> fight = parseReportLine(line_)) {
      lines.push_back({now, *fight});
    } else if (other_.size() < 4096) {
      // The size is tested before appending, so at 4095 bytes one more line of any length still
      // goes in.
      other_ += line_ + "\n";
    }
    line_.clear();
  }
}

}  // namespace quillora::bench
