// The bench's measurements as one table: each is a function of the options
// that returns its rows and a note on how it measured, the note built from
// the constants it used; bench_main runs those asked for and prints one
// report.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quillora::bench {

struct BenchOptions {
  bool quick = false;  // shorter runs and a smaller large soup
  // Shape the headline and the hall (0: the measurement's own).
  int slices = 0;
  double sliceSeconds = 0;
  // Shape the scaling runs (0 or empty: the measurement's own); sizes are
  // square soups but 77, which is 77 x 21.
  int rounds = 0;
  long long iterations = 0;
  std::vector<int> sizes;
  // The loop's battles in flight (empty: 1 and 14).
  std::vector<int> loopJobs;
  std::string binary = QUILLORA_BINARY;  // the program the headline starts
  bool freshSoup = false;                // evolve the headline's soup anew
  // The hall's battles in flight (empty: its own) and the set it measures
  // against ("": the repository's nanozoo); the set also for the screen.
  std::vector<int> hallJobs;
  std::string hallBench;
  int hallServers = 0;  // the hall's resident servers (0: as the program's)
  // The hall's soup: a folder of a 77 x 21 soup's cells to start from
  // ("": filled at random), and its halls' warm-up (0: its own).
  std::string hallSoup;
  double hallWarmSeconds = 0;
};

// One line of the report: what was measured, the result, and the target it
// must meet, if it has one.
struct Row {
  Row(std::string what_, std::string result_)
      : what(std::move(what_)), result(std::move(result_)) {}
  Row(std::string what_, std::string result_, std::string target_,
      std::optional<bool> met_)
      : Row(std::move(what_), std::move(result_)) {
    target = std::move(target_);
    met = met_;
  }

  std::string what;
  std::string result;
  std::string target;
  std::optional<bool> met;  // whether the result meets the target
};

struct Report {
  std::vector<Row> rows;
  std::string note;
};

// The measurements, each described where it is defined.
Report measureSteps(const BenchOptions& options);
Report measureDraws(const BenchOptions& options);
Report measureScaling(const BenchOptions& options);
Report measureLoop(const BenchOptions& options);
Report measureHeadline(const BenchOptions& options);
Report measureJobs(const BenchOptions& options);
Report measureHall(const BenchOptions& options);
Report measureScreen(const BenchOptions& options);
Report measureMars(const BenchOptions& options);
Report measureMarsDiff(const BenchOptions& options);

// pattern (one printf conversion) applied to value.
std::string format(const char* pattern, double value);
// A line on standard error while a measurement runs.
void progress(const std::string& text);

}  // namespace quillora::bench
