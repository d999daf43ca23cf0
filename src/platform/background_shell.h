// A command shell for a helper thread: each line runs as /bin/sh -c in a
// process group of its own, with standard error discarded and the screen
// left alone, and another thread may cancel it, which kills what runs and
// refuses every later line.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>

#include "base/mutex.h"
#include "platform/shell.h"

namespace quillora {

class BackgroundShell final : public Shell {
 public:
  explicit BackgroundShell(std::string shellPath = "/bin/sh");

  // Returns false when the shell could not be started or the shell was
  // cancelled before or while the line ran. Throws the resource error
  // "Could not start a process" when the system has none to give.
  bool run(const std::string& commandLine) override;
  bool runQuietly(const std::string& commandLine) override;
  // Starts commandLine watched, with the screen left alone, and returns
  // while it runs; its owner ends it (the job's kill). Once cancelled, gives
  // a job that has ended without starting.
  std::unique_ptr<ShellJob> start(const std::string& commandLine) override;

  // Kills the line that runs now, with its children, and makes every later
  // run return false and every later start fail at once. Safe from any
  // thread.
  void cancel();

 private:
  bool runChild(const std::string& commandLine, bool quiet);

  // Fixed when made.
  const std::string shellPath_;

  // Shared by the thread that runs lines and the one that cancels.
  Mutex mutex_;
  pid_t child_ GUARDED_BY(mutex_) = 0;  // the running line's shell, 0: none
  bool cancelled_ GUARDED_BY(mutex_) = false;
};

}  // namespace quillora
