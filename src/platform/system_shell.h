// The command shell of the system: each command line runs as
// /bin/sh -c <line> in a child process, which the program either waits for
// or starts in a process group of its own and watches.
#pragma once

#include <memory>
#include <string>

#include "platform/shell.h"
#include "platform/watched_shell.h"

namespace quillora {

class SystemShell final : public Shell {
 public:
  // shellPath names the shell to start; tests give one that is missing.
  explicit SystemShell(std::string shellPath = "/bin/sh");

  // The child starts with SIGINT and SIGQUIT at their default actions and
  // no signal blocked, so a ctrl-c in the terminal ends it. The wait goes on
  // through interrupts that reach this program meanwhile. Before the child
  // starts, standard output is flushed and the active screen brought up to
  // date. Throws the resource error "Could not start a process" when the
  // system has no process (or memory) for the child.
  bool run(const std::string& commandLine) override;
  bool runQuietly(const std::string& commandLine) override;
  // The child starts as run's does, but as the leader of a process group of
  // its own (so that a ctrl-c in the terminal reaches only this program,
  // which kills the group), with standard input from /dev/null and standard
  // error into a pipe, of which the first kErrorOutputLimit bytes are kept.
  // kill() sends SIGKILL to the whole group; so does the job's end, to any
  // process the command left behind. Returns as soon as the child exists,
  // without waiting for it to become the shell; a shell that cannot be
  // executed gives a job that has ended without starting. A fork or a pipe
  // that the system refuses throws the resource error that says so.
  std::unique_ptr<ShellJob> start(const std::string& commandLine) override;

  static constexpr std::size_t kErrorOutputLimit = kWatchedShellErrorLimit;

 private:
  bool runChild(const std::string& commandLine, bool quiet);

  std::string shellPath_;
};

}  // namespace quillora
