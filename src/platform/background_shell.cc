#include "platform/background_shell.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "base/errors.h"
#include "platform/spawn_settings.h"
#include "platform/watched_shell.h"

extern char** environ;

namespace quillora {

BackgroundShell::BackgroundShell(std::string shellPath)
    : shellPath_(std::move(shellPath)) {}

bool BackgroundShell::run(const std::string& commandLine) {
  return runChild(commandLine, false);
}

bool BackgroundShell::runQuietly(const std::string& commandLine) {
  return runChild(commandLine, true);
}

std::unique_ptr<ShellJob> BackgroundShell::start(
    const std::string& commandLine) {
  {
    const MutexLock lock(mutex_);
    if (cancelled_) return endedShellJob({false, ""});
  }
  return startWatchedShell(shellPath_, commandLine, true);
}

void BackgroundShell::cancel() {
  const MutexLock lock(mutex_);
  cancelled_ = true;
  if (child_ > 0) ::kill(-child_, SIGKILL);
}

bool BackgroundShell::runChild(const std::string& commandLine, bool quiet) {
  // A group of its own: a ctrl-c typed in the terminal reaches the program,
  // which ends this work through cancel, and cancel reaches the simulator.
  SpawnSettings settings({SIGINT, SIGQUIT, SIGTERM, SIGPIPE}, true);
  settings.open(STDIN_FILENO, "/dev/null", O_RDONLY);
  settings.open(STDERR_FILENO, "/dev/null", O_WRONLY);
  if (quiet) settings.duplicate(STDERR_FILENO, STDOUT_FILENO);
  std::string name = "sh";
  std::string option = "-c";
  std::string line = commandLine;
  char* const arguments[] = {name.data(), option.data(), line.data(), nullptr};

  pid_t child = 0;
  {
    const MutexLock lock(mutex_);
    if (cancelled_) return false;
    const int failed = posix_spawn(&child, shellPath_.c_str(), settings.files(),
                                   settings.attributes(), arguments, environ);
    if (failed != 0 && isResourceShortage(failed)) {
      throw resourceError("start a process", failed);
    }
    if (failed != 0) return false;
    child_ = child;
  }
  // Waited for without reaping first, so that cancel never signals a group
  // whose number the system may already have given to another process.
  siginfo_t info;
  while (::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT) <
             0 &&
         errno == EINTR) {
  }
  const MutexLock lock(mutex_);
  child_ = 0;
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return !cancelled_;
}

}  // namespace quillora
