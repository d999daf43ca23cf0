// jobs: fights per second of the real program by the number of battles in
// flight (-j N) on the default soup, with the built-in simulator and with
// the resident pmars (--simulator=pmars, the baseline), every N and path
// measured in the same invocation in alternating rounds, so that each meets
// the same machine.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "base/text_file.h"
#include "bench.h"
#include "bench_soup.h"
#include "testing/program_process.h"
#include "testing/temp_dir.h"

namespace quillora::bench {
namespace {

namespace fs = std::filesystem;

constexpr int kJobs[] = {1, 2, 4, 8, 14};  // those above the cores left out
constexpr int kEvolveJobs = 14;
struct Shape {
  int rounds = 3;           // rounds over every value of -j
  double sliceSeconds = 5;  // counted per start of the program
  long long evolveFights = 20000;
};
const Shape kQuick{1, 2, 5000};
// Report lines that show the program under way, and the seconds skipped
// after them: start-up is over and every slot has a battle in flight.
constexpr long long kStartedLines = 20;
constexpr double kSettleSeconds = 1;
constexpr double kEfficiencyTarget = 0.85;  // at the most battles in flight
// The built-in against the resident pmars at -j 1, and the built-in's rate
// at the most battles in flight.
constexpr double kSingleSpeedupTarget = 4;
constexpr double kMostRateTarget = 40000;
constexpr const char* kSimulators[] = {"builtin", "pmars"};

// Reads the program's output until the clock reaches until; returns the line
// ends read, or -1 at the end of the output. Each iteration begins its report
// line with a line end once its battle is over, so line ends count finished
// iterations.
long long countLinesUntil(QuilloraProcess& program, Clock::time_point until) {
  long long lines = 0;
  std::string chunk;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - Clock::now());
    if (left.count() <= 0) return lines;
    if (!program.readOutput(chunk, static_cast<int>(left.count()))) return -1;
    lines += std::count(chunk.begin(), chunk.end(), '\n');
  }
}

Clock::time_point after(double seconds) {
  return Clock::now() + std::chrono::duration_cast<Clock::duration>(
                            std::chrono::duration<double>(seconds));
}

// Ends the program by deleting the stop file in dir, reading its output to
// the end.
void stop(QuilloraProcess& program, const std::string& dir) {
  deleteFile(dir + "/DeleteMe");
  while (countLinesUntil(program, after(1)) >= 0) {
  }
  program.wait(std::chrono::minutes(1));
}

QuilloraProcess::Command withJobs(const std::string& binary, int jobs,
                                  const std::string& simulator = "builtin") {
  return {{binary, "-j", std::to_string(jobs), "--simulator=" + simulator}};
}

// Starts the program on dir, waits until it reports fights, lets it settle
// and counts the iterations of one slice; then stops it. Returns the fights
// and the seconds.
std::pair<long long, double> measureOnce(const std::string& binary,
                                         const std::string& dir, int jobs,
                                         const std::string& simulator,
                                         double sliceSeconds) {
  QuilloraProcess program(dir, "", withJobs(binary, jobs, simulator));
  // The start: the banner, the settings, the pause of three seconds, then
  // the first reports.
  const auto startLimit = after(60);
  for (long long seen = 0; seen < kStartedLines;) {
    const long long n = countLinesUntil(program, after(0.05));
    if (n < 0 || Clock::now() > startLimit) {
      throw std::runtime_error("the program did not report fights");
    }
    seen += n;
  }
  countLinesUntil(program, after(kSettleSeconds));
  const Clock::time_point start = Clock::now();
  const long long lines = countLinesUntil(program, after(sliceSeconds));
  const double seconds = secondsBetween(start, Clock::now());
  stop(program, dir);
  if (lines <= 0) throw std::runtime_error("the program stopped reporting");
  return {lines, seconds};
}

std::string loadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string one, five, fifteen;
  in >> one >> five >> fifteen;
  return one + " " + five + " " + fifteen;
}

}  // namespace

Report measureJobs(const BenchOptions& options) {
  const Shape shape = options.quick ? kQuick : Shape{};
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  std::vector<int> jobs;
  for (const int n : kJobs) {
    if (n == 1 || n <= cores) jobs.push_back(n);
  }
  const std::string loadBefore = loadAverage();
  TempDir work;
  const std::string evolved = work.file("evolved");
  fs::create_directories(evolved);
  spit(evolved + "/quillora.ini", "displaysoup no\r\n");
  {
    progress("filling and evolving the default soup");
    QuilloraProcess program(evolved, "", withJobs(options.binary, kEvolveJobs));
    long long fights = 0;
    const auto limit = after(300);
    while (fights < shape.evolveFights && Clock::now() < limit) {
      const long long n = countLinesUntil(program, after(0.1));
      if (n < 0) throw std::runtime_error("the evolving run ended");
      fights += n;
    }
    stop(program, evolved);
  }

  // totals[path][i]: the fights and seconds at jobs[i].
  std::vector<std::vector<std::pair<long long, double>>> totals(
      std::size(kSimulators),
      std::vector<std::pair<long long, double>>(jobs.size()));
  for (int round = 0; round < shape.rounds; ++round) {
    for (std::size_t i = 0; i < jobs.size(); ++i) {
      for (std::size_t path = 0; path < std::size(kSimulators); ++path) {
        const std::string dir = work.file("run");
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy(evolved + "/quillora.ini", dir + "/quillora.ini");
        fs::copy(evolved + "/soup", dir + "/soup", fs::copy_options::recursive);
        const auto [fights, seconds] =
            measureOnce(options.binary, dir, jobs[i], kSimulators[path],
                        shape.sliceSeconds);
        totals[path][i].first += fights;
        totals[path][i].second += seconds;
        progress("round " + std::to_string(round + 1) + ", -j " +
                 std::to_string(jobs[i]) + " " + kSimulators[path] +
                 format(": %.0f fights/s", fights / seconds));
      }
    }
  }
  const std::string loadAfter = loadAverage();

  Report report;
  const auto rateOf = [&](std::size_t path, std::size_t i) {
    return totals[path][i].first / totals[path][i].second;
  };
  for (std::size_t path = 0; path < std::size(kSimulators); ++path) {
    const double single = rateOf(path, 0);
    for (std::size_t i = 0; i < jobs.size(); ++i) {
      const double rate = rateOf(path, i);
      const double efficiency = rate / (jobs[i] * single);
      const bool most = jobs[i] == std::end(kJobs)[-1];
      const bool builtin = path == 0;
      std::string target;
      std::optional<bool> met;
      if (most) {
        target = format(">= %.2f", kEfficiencyTarget);
        met = efficiency >= kEfficiencyTarget;
        if (builtin) {
          target += format(", >= %.0f fights/s", kMostRateTarget);
          met = *met && rate >= kMostRateTarget;
        }
      }
      report.rows.push_back({std::string("headless run, 77 x 21, -j ") +
                                 std::to_string(jobs[i]) +
                                 (builtin ? ", built-in" : ", resident pmars"),
                             format("%.0f fights/s", rate) +
                                 format(", efficiency %.2f", efficiency),
                             target, met});
    }
  }
  const double speedup = rateOf(0, 0) / rateOf(1, 0);
  report.rows.push_back({"built-in / resident pmars, -j 1",
                         format("%.2fx", speedup),
                         format(">= %.0fx", kSingleSpeedupTarget),
                         speedup >= kSingleSpeedupTarget});
  report.note =
      "the real quillora binary with -j N and --simulator=builtin or "
      "--simulator=pmars (default quillora.ini but "
      "displaysoup no) on copies of one default soup filled and evolved "
      "beforehand by " +
      std::to_string(shape.evolveFights) + " fights of -j " +
      std::to_string(kEvolveJobs) + "; " + std::to_string(shape.rounds) +
      " rounds over every N in turn, each a fresh start counted for " +
      format("%.0f s", shape.sliceSeconds) + " after its first " +
      std::to_string(kStartedLines) + " reports and " +
      format("%.0f s", kSettleSeconds) +
      " more; efficiency is the rate / (N x the rate at -j 1); load average "
      "before " +
      loadBefore + ", after " + loadAfter + ".";
  return report;
}

}  // namespace quillora::bench
