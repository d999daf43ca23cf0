#include "platform/background_shell.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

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

void BackgroundShell::cancel() {
  const std::lock_guard<std::mutex> lock(mutex_);
  cancelled_ = true;
  if (child_ > 0) ::kill(-child_, SIGKILL);
}

bool BackgroundShell::runChild(const std::string& commandLine, bool quiet) {
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_t files;
  posix_spawnattr_init(&attributes);
  posix_spawn_file_actions_init(&files);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGQUIT);
  sigaddset(&defaults, SIGTERM);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  // A group of its own: a ctrl-c typed in the terminal reaches the program,
  // which ends this work through cancel, and cancel reaches the simulator.
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF |
                                            POSIX_SPAWN_SETSIGMASK |
                                            POSIX_SPAWN_SETPGROUP);
  posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY,
                                   0);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY,
                                   0);
  if (quiet) {
    posix_spawn_file_actions_adddup2(&files, STDERR_FILENO, STDOUT_FILENO);
  }
  std::string name = "sh";
  std::string option = "-c";
  std::string line = commandLine;
  char* const arguments[] = {name.data(), option.data(), line.data(), nullptr};

  pid_t child = 0;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    const bool started =
        !cancelled_ && posix_spawn(&child, shellPath_.c_str(), &files,
                                   &attributes, arguments, environ) == 0;
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    if (!started) return false;
    child_ = child;
  }
  // Waited for without reaping first, so that cancel never signals a group
  // whose number the system may already have given to another process.
  siginfo_t info;
  while (::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT) <
             0 &&
         errno == EINTR) {
  }
  const std::lock_guard<std::mutex> lock(mutex_);
  child_ = 0;
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return !cancelled_;
}

}  // namespace quillora
