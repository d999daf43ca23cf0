/*
 * Stands in for, or times, the commands the run loop hands to a shell. The canned shell ignores
 * the command and alternates two fixed score texts, while the timed one wraps each started job and
 * adds its duration to a shared total when the job finishes.
 */
#include "canned_shell.h"

#include <cstdint>
#include <utility>

#include "base/text_file.h"
#include "platform/system_clock.h"

namespace quillora::bench {
namespace {

constexpr std::string_view kFirstWins =
    "warrior by anonymous scores 130\n"
    "warrior by anonymous scores 70\n"
    "Results: 40 20 40\n";
constexpr std::string_view kSecondWins =
    "warrior by anonymous scores 70\n"
    "warrior by anonymous scores 130\n"
    "Results: 20 40 40\n";

// Passes a job on, adding the time from its start to its end to a total.
class TimedJob final : public ShellJob {
 public:
  TimedJob(std::unique_ptr<ShellJob> inner, double& total)
      : inner_(std::move(inner)), total_(total), start_(clock_.nowMicros()) {}

  std::vector<int> descriptors() const override {
    return inner_->descriptors();
  }
  bool advance() override { return inner_->advance(); }
  void kill() override { inner_->kill(); }
  ShellJobEnd finish() override {
    ShellJobEnd end = inner_->finish();
    // Jobs that overlap each add their full time, so the total can exceed the time elapsed: two of
    // 2,000,000 microseconds side by side add 4 seconds.
    total_ += static_cast<double>(clock_.nowMicros() - start_) / 1e6;
    return end;
  }

 private:
  std::unique_ptr<ShellJob> inner_;
  // Refers to the shell's own total, so a job must not outlive its TimedShell.
  double& total_;
  SystemClock clock_;
  std::int64_t start_;
};

}  // namespace

bool CannedShell::run(const std::string&) {
  writeTextFile(scoreFile_, battles_++ % 2 == 0 ? kFirstWins : kSecondWins);
  return true;
}

std::unique_ptr<ShellJob> TimedShell::start(const std::string& commandLine) {
  return std::make_unique<TimedJob>(
      inner_.start(fixed_.empty() ? commandLine : fixed_), inside_);
}

}  // namespace quillora::bench
