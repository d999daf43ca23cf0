#include "canned_shell.h"

#include <chrono>
#include <utility>

#include "base/text_file.h"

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

}  // namespace

CannedShell::CannedShell(std::string scoreFile, std::string stopFile,
                         long long battles)
    : scoreFile_(std::move(scoreFile)),
      stopFile_(std::move(stopFile)),
      limit_(battles) {}

bool CannedShell::run(const std::string&) {
  writeTextFile(scoreFile_, done_ % 2 == 0 ? kFirstWins : kSecondWins);
  if (++done_ == limit_) deleteFile(stopFile_);
  return true;
}

bool CannedShell::runQuietly(const std::string& commandLine) {
  return run(commandLine);
}

CountingShell::CountingShell(Shell& inner, std::string stopFile,
                             long long battles)
    : inner_(inner), stopFile_(std::move(stopFile)), limit_(battles) {}

namespace {

// Passes a job on, adding the time from its start to its end to a total.
class TimedJob final : public ShellJob {
 public:
  TimedJob(std::unique_ptr<ShellJob> inner, double& total)
      : inner_(std::move(inner)),
        total_(total),
        start_(std::chrono::steady_clock::now()) {}

  std::vector<int> descriptors() const override {
    return inner_->descriptors();
  }
  bool advance() override { return inner_->advance(); }
  void kill() override { inner_->kill(); }
  ShellJobEnd finish() override {
    ShellJobEnd end = inner_->finish();
    total_ +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start_)
            .count();
    return end;
  }

 private:
  std::unique_ptr<ShellJob> inner_;
  double& total_;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace

bool CountingShell::run(const std::string& commandLine) {
  return start(commandLine)->finish().started;
}

std::unique_ptr<ShellJob> CountingShell::start(const std::string& commandLine) {
  auto job = std::make_unique<TimedJob>(inner_.start(commandLine), inside_);
  if (++done_ == limit_) deleteFile(stopFile_);
  return job;
}

bool CountingShell::runQuietly(const std::string& commandLine) {
  return inner_.runQuietly(commandLine);
}

FixedCommandShell::FixedCommandShell(Shell& inner, std::string commandLine)
    : inner_(inner), commandLine_(std::move(commandLine)) {}

bool FixedCommandShell::run(const std::string&) {
  return inner_.run(commandLine_);
}

bool FixedCommandShell::runQuietly(const std::string&) {
  return inner_.runQuietly(commandLine_);
}

std::unique_ptr<ShellJob> FixedCommandShell::start(const std::string&) {
  return inner_.start(commandLine_);
}

}  // namespace quillora::bench
