#include "platform/system_shell.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

#include "platform/screen_console.h"

extern char** environ;

namespace quillora {
namespace {

// The spawn settings of one child, released on every way out.
class SpawnSettings {
 public:
  explicit SpawnSettings(bool quiet) {
    posix_spawnattr_init(&attributes_);
    posix_spawn_file_actions_init(&files_);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGQUIT);
    posix_spawnattr_setsigdefault(&attributes_, &defaults);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes_, &none);
    posix_spawnattr_setflags(&attributes_,
                             POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    if (quiet) {
      posix_spawn_file_actions_addopen(&files_, STDOUT_FILENO, "/dev/null",
                                       O_WRONLY, 0);
      posix_spawn_file_actions_adddup2(&files_, STDOUT_FILENO, STDERR_FILENO);
    }
  }
  SpawnSettings(const SpawnSettings&) = delete;
  SpawnSettings& operator=(const SpawnSettings&) = delete;
  ~SpawnSettings() {
    posix_spawn_file_actions_destroy(&files_);
    posix_spawnattr_destroy(&attributes_);
  }

  const posix_spawnattr_t* attributes() const { return &attributes_; }
  const posix_spawn_file_actions_t* files() const { return &files_; }

 private:
  posix_spawnattr_t attributes_;
  posix_spawn_file_actions_t files_;
};

}  // namespace

SystemShell::SystemShell(std::string shellPath)
    : shellPath_(std::move(shellPath)) {}

bool SystemShell::run(const std::string& commandLine) {
  return runChild(commandLine, false, nullptr);
}

bool SystemShell::runQuietly(const std::string& commandLine) {
  return runChild(commandLine, true, nullptr);
}

bool SystemShell::runWhile(const std::string& commandLine,
                           const std::function<void()>& meanwhile) {
  return runChild(commandLine, false, &meanwhile);
}

bool SystemShell::runChild(const std::string& commandLine, bool quiet,
                           const std::function<void()>* meanwhile) {
  refreshActiveScreen();
  std::fflush(nullptr);
  const SpawnSettings settings(quiet);
  std::string name = "sh";
  std::string option = "-c";
  std::string line = commandLine;
  char* const arguments[] = {name.data(), option.data(), line.data(), nullptr};
  pid_t child = 0;
  if (posix_spawn(&child, shellPath_.c_str(), settings.files(),
                  settings.attributes(), arguments, environ) != 0) {
    return false;
  }
  const auto awaitChild = [child] {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  };
  if (meanwhile != nullptr && *meanwhile) {
    try {
      (*meanwhile)();
    } catch (...) {
      awaitChild();
      throw;
    }
  }
  awaitChild();
  return true;
}

}  // namespace quillora
