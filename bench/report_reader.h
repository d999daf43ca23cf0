// The report lines of a program the bench runs, each with the time it was
// read, so that a copy of the soup can follow the program's changes in
// order and a slice's iterations can be timed from them.
#pragma once

#include <string>
#include <vector>

#include "bench_soup.h"
#include "testing/program_output.h"
#include "testing/program_process.h"

namespace quillora::bench {

// A report line as it was read.
struct TimedFight {
  Clock::time_point time;
  ReportedFight fight;
};

class ReportReader {
 public:
  explicit ReportReader(QuilloraProcess& program) : program_(program) {}

  // Reads until the time given or the end of the output; returns false at
  // the end.
  bool readUntil(Clock::time_point until);
  // Reads what the pipe already holds.
  void drain();
  // Reads what is left once the program has been asked to end.
  void readToEnd();
  // Waits for the first report line, at most limitSeconds; throws
  // std::runtime_error with what the program printed when none comes.
  void awaitFirstReport(double limitSeconds);

  // Read and not yet taken away by the caller.
  std::vector<TimedFight> lines;

 private:
  void take(const std::string& chunk);

  QuilloraProcess& program_;
  std::string line_;
  std::string other_;
};

}  // namespace quillora::bench
