#include "platform/watched_shell.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <vector>

#include "base/errors.h"
#include "platform/close_descriptor.h"
#include "platform/screen_console.h"

extern char** environ;

namespace quillora {
namespace {

void reap(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

// Starts a watched child with fork rather than posix_spawn: the program
// goes on at once instead of waiting, suspended, until the child has
// replaced itself with the shell, which on a busy machine is the longest
// part of starting a battle. Between fork and exec the child only makes
// system calls. Throws the resource error when the fork fails.
pid_t forkWatchedShell(const std::string& shellPath,
                       const std::string& commandLine, int errorPipe,
                       bool fromHelperThread) {
  if (::access(shellPath.c_str(), X_OK) != 0) return -1;
  if (!fromHelperThread) {
    refreshActiveScreen();
    std::fflush(nullptr);
  }
  std::string name = "sh";
  std::string option = "-c";
  std::string line = commandLine;
  char* const arguments[] = {name.data(), option.data(), line.data(), nullptr};
  const char* const path = shellPath.c_str();
  const pid_t child = ::fork();
  if (child < 0) throw resourceError("start a process (fork)", errno);
  if (child == 0) {
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    ::sigaction(SIGINT, &standard, nullptr);
    ::sigaction(SIGQUIT, &standard, nullptr);
    if (fromHelperThread) {
      ::sigaction(SIGTERM, &standard, nullptr);
      ::sigaction(SIGPIPE, &standard, nullptr);
    }
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::setpgid(0, 0);
    const int in = ::open("/dev/null", O_RDONLY);
    if (in >= 0) ::dup2(in, STDIN_FILENO);
    ::dup2(errorPipe, STDERR_FILENO);
    ::execve(path, arguments, environ);
    ::_exit(127);
  }
  // Set here too, so that the group exists whichever of the two runs first.
  if (child > 0) ::setpgid(child, child);
  return child;
}

// A watched child: its process group, a descriptor that turns readable
// when the shell ends (a pidfd) and the pipe of its standard error.
class WatchedJob final : public ShellJob {
 public:
  WatchedJob(pid_t pid, int pidfd, int errorFd)
      : pid_(pid), pidfd_(pidfd), errorFd_(errorFd) {}
  ~WatchedJob() override {
    if (!reaped_) {
      kill();
      finish();
    }
    closeIfOpen(pidfd_);
    closeIfOpen(errorFd_);
  }

  std::vector<int> descriptors() const override {
    std::vector<int> fds;
    if (ended_) return fds;
    if (pidfd_ >= 0) fds.push_back(pidfd_);
    if (errorFd_ >= 0) fds.push_back(errorFd_);
    return fds;
  }

  bool advance() override {
    if (ended_) return true;
    drainErrors();
    // The shell has ended once it can be waited for; until it is reaped its
    // id still names the group, so the group's leftovers go first.
    siginfo_t info{};
    if (::waitid(P_PID, static_cast<id_t>(pid_), &info,
                 WEXITED | WNOHANG | WNOWAIT) == 0 &&
        info.si_pid == pid_) {
      ::kill(-pid_, SIGKILL);
      reap(pid_);
      reaped_ = true;
      drainErrors();
      ended_ = true;
    } else if (pidfd_ < 0 && errorFd_ < 0) {
      // Without a pidfd the closed pipe is the only sign of the end left.
      kill();
      reap(pid_);
      reaped_ = true;
      ended_ = true;
    }
    return ended_;
  }

  void kill() override {
    if (!reaped_ && pid_ > 0) ::kill(-pid_, SIGKILL);
  }

  ShellJobEnd finish() override {
    if (!reaped_) {
      reap(pid_);
      reaped_ = true;
    }
    ended_ = true;
    closeIfOpen(errorFd_);
    return {true, errors_};
  }

 private:
  // Reads what the pipe holds now, keeping the first bytes only; closes it
  // at its end.
  void drainErrors() {
    char buffer[4096];
    while (errorFd_ >= 0) {
      const ssize_t n = ::read(errorFd_, buffer, sizeof buffer);
      if (n > 0) {
        const std::size_t room =
            kWatchedShellErrorLimit -
            std::min(errors_.size(), kWatchedShellErrorLimit);
        errors_.append(buffer, std::min(room, static_cast<std::size_t>(n)));
      } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
        closeIfOpen(errorFd_);
      } else if (errno == EAGAIN) {
        return;
      }
    }
  }

  pid_t pid_;
  int pidfd_;
  int errorFd_;
  std::string errors_;
  bool ended_ = false;
  bool reaped_ = false;
};

}  // namespace

std::unique_ptr<ShellJob> startWatchedShell(const std::string& shellPath,
                                            const std::string& commandLine,
                                            bool fromHelperThread) {
  int errorPipe[2];
  if (::pipe2(errorPipe, O_CLOEXEC) != 0) {
    if (isResourceShortage(errno)) throw resourceError("open a pipe", errno);
    return endedShellJob({false, ""});
  }
  pid_t child = -1;
  try {
    child = forkWatchedShell(shellPath, commandLine, errorPipe[1],
                             fromHelperThread);
  } catch (const GeneralError&) {
    ::close(errorPipe[0]);
    ::close(errorPipe[1]);
    throw;
  }
  ::close(errorPipe[1]);
  if (child < 0) {
    ::close(errorPipe[0]);
    return endedShellJob({false, ""});
  }
  ::fcntl(errorPipe[0], F_SETFL, O_NONBLOCK);
  const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
  if (pidfd >= 0) ::fcntl(pidfd, F_SETFD, FD_CLOEXEC);
  return std::make_unique<WatchedJob>(child, pidfd, errorPipe[0]);
}

}  // namespace quillora
