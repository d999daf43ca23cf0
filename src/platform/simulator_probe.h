// Asking a simulator command whether it is there, before a run depends on
// it: the command is run once through /bin/sh without arguments, with no
// input, and what it printed is brought back.
#pragma once

#include <string>

namespace quillora {

struct ProbeAnswer {
  bool ended = false;  // false: it ran past the time limit and was killed
  int exitStatus = 0;  // of the shell; 128 + the signal that ended it
  std::string output;  // standard output and error together, cut short
};

class SimulatorProbe {
 public:
  SimulatorProbe() = default;
  SimulatorProbe(const SimulatorProbe&) = delete;
  SimulatorProbe& operator=(const SimulatorProbe&) = delete;
  virtual ~SimulatorProbe() = default;

  // Runs command (a shell command line, as the settings give it) with its
  // input from /dev/null and waits at most seconds for it to end. Throws
  // the resource error when the system has no process for the shell or for
  // the command.
  virtual ProbeAnswer ask(const std::string& command, double seconds) = 0;
};

// The probe through the real /bin/sh; the command runs in a process group of
// its own, which is killed when it runs too long.
class ShellSimulatorProbe final : public SimulatorProbe {
 public:
  ProbeAnswer ask(const std::string& command, double seconds) override;
};

}  // namespace quillora
