// Shells for driving the run loop in the benchmark's process. CannedShell is
// a stand-in for the simulator behind the shell: every command writes a
// canned score file at once, so that a run's time is the program's own work.
// After a set number of battles it deletes the stop file, which ends the run
// at its next stop check. FixedCommandShell runs one real battle, the same
// every time, whatever the run asks for.
#pragma once

#include <string>

#include "platform/shell.h"

namespace quillora::bench {

class CannedShell final : public Shell {
 public:
  // REQUIRES: battles >= 1.
  CannedShell(std::string scoreFile, std::string stopFile, long long battles);

  // Writes the score file as pmars -b would (two score lines and a results
  // line); the winning side alternates from battle to battle. Ignores the
  // command line itself.
  bool run(const std::string& commandLine) override;
  bool runQuietly(const std::string& commandLine) override;

  long long battles() const { return done_; }

 private:
  std::string scoreFile_;
  std::string stopFile_;
  long long limit_;
  long long done_ = 0;
};

// Passes every command on to another shell, timing it, and deletes the stop
// file after a set number of them, so that a run ends after that many
// battles.
class CountingShell final : public Shell {
 public:
  // REQUIRES: battles >= 1.
  CountingShell(Shell& inner, std::string stopFile, long long battles);

  bool run(const std::string& commandLine) override;
  bool runQuietly(const std::string& commandLine) override;
  std::unique_ptr<ShellJob> start(const std::string& commandLine) override;

  long long battles() const { return done_; }
  // Seconds spent inside the other shell's run, over all battles.
  double secondsInside() const { return inside_; }

 private:
  Shell& inner_;
  double inside_ = 0;
  std::string stopFile_;
  long long limit_;
  long long done_ = 0;
};

// Runs commandLine through another shell in place of every command, so that
// every battle of a run costs the same whatever its soup holds.
class FixedCommandShell final : public Shell {
 public:
  FixedCommandShell(Shell& inner, std::string commandLine);

  bool run(const std::string& commandLine) override;
  bool runQuietly(const std::string& commandLine) override;
  std::unique_ptr<ShellJob> start(const std::string& commandLine) override;

 private:
  Shell& inner_;
  std::string commandLine_;
};

}  // namespace quillora::bench
