// Shells for driving the run loop in the bench's process. CannedShell is a
// stand-in for the simulator behind the shell: every command writes a canned
// score file at once, so that a run's time is the program's own work.
// TimedShell passes every command on to another shell and adds up the time
// spent there; given a command line of its own, it runs that one in place of
// every command, so that every battle is the same whatever the run asks for.
#pragma once

#include <string>

#include "platform/shell.h"

namespace quillora::bench {

class CannedShell final : public Shell {
 public:
  explicit CannedShell(std::string scoreFile)
      : scoreFile_(std::move(scoreFile)) {}

  // Writes the score file as pmars -b would (two score lines and a results
  // line); the winning side alternates from battle to battle.
  bool run(const std::string& commandLine) override;
  bool runQuietly(const std::string& commandLine) override {
    return run(commandLine);
  }

 private:
  std::string scoreFile_;
  long long battles_ = 0;
};

class TimedShell final : public Shell {
 public:
  explicit TimedShell(Shell& inner, std::string fixedCommandLine = "")
      : inner_(inner), fixed_(std::move(fixedCommandLine)) {}

  bool run(const std::string& commandLine) override {
    return start(commandLine)->finish().started;
  }
  bool runQuietly(const std::string& commandLine) override {
    return inner_.runQuietly(fixed_.empty() ? commandLine : fixed_);
  }
  std::unique_ptr<ShellJob> start(const std::string& commandLine) override;

  // Seconds from the start to the end of every command, added up.
  double secondsInside() const { return inside_; }

 private:
  Shell& inner_;
  std::string fixed_;
  double inside_ = 0;
};

}  // namespace quillora::bench
