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

bool CountingShell::run(const std::string& commandLine) {
  return runWhile(commandLine, {});
}

bool CountingShell::runWhile(const std::string& commandLine,
                             const std::function<void()>& meanwhile) {
  const auto start = std::chrono::steady_clock::now();
  const bool started = inner_.runWhile(commandLine, meanwhile);
  inside_ +=
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
          .count();
  if (++done_ == limit_) deleteFile(stopFile_);
  return started;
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

bool FixedCommandShell::runWhile(const std::string&,
                                 const std::function<void()>& meanwhile) {
  return inner_.runWhile(commandLine_, meanwhile);
}

}  // namespace quillora::bench
