// The command shell of the system: each command line runs as
// /bin/sh -c <line> in a child process, and the program waits for it.
#pragma once

#include <string>

#include "platform/shell.h"

namespace quillora {

class SystemShell final : public Shell {
 public:
  // shellPath names the shell to start; tests give one that is missing.
  explicit SystemShell(std::string shellPath = "/bin/sh");

  // The child starts with SIGINT and SIGQUIT at their default actions and
  // no signal blocked, so a ctrl-c in the terminal ends it. The wait goes on
  // through interrupts that reach this program meanwhile. Before the child
  // starts, standard output is flushed and the active screen brought up to
  // date.
  bool run(const std::string& commandLine) override;
  bool runQuietly(const std::string& commandLine) override;
  // Calls meanwhile while the child runs; when it throws, waits for the
  // child before passing the exception on.
  bool runWhile(const std::string& commandLine,
                const std::function<void()>& meanwhile) override;

 private:
  bool runChild(const std::string& commandLine, bool quiet,
                const std::function<void()>* meanwhile);

  std::string shellPath_;
};

}  // namespace quillora
