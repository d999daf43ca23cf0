/*
 * Runs a command line in a child shell, either to its end or as a job to watch. The blocking calls
 * share one path that spawns the shell and then reaps it, and differ only in where the output
 * goes. For them a shell that cannot be spawned gives false, while a shortage of resources throws.
 */
#include "platform/system_shell.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

#include "base/errors.h"
#include "platform/screen_console.h"
#include "platform/spawn_settings.h"
#include "platform/watched_shell.h"

extern char** environ;

namespace quillora {
namespace {

// Starts /bin/sh -c commandLine; returns the child's id, or -1. Throws the
// resource error when the system has no process to give.
pid_t spawnShell(const std::string& shellPath, const std::string& commandLine,
                 bool quiet) {
  // Both go out before the child exists, so that earlier output appears ahead of the command's
  // own.
  refreshActiveScreen();
  std::fflush(nullptr);
  SpawnSettings settings({SIGINT, SIGQUIT}, false);
  if (quiet) {
    settings.open(STDOUT_FILENO, "/dev/null", O_WRONLY);
    // Has to follow the open: it copies the child's descriptor 1, which is /dev/null only by then.
    settings.duplicate(STDOUT_FILENO, STDERR_FILENO);
  }
  std::string name = "sh";
  std::string option = "-c";
  std::string line = commandLine;
  char* const arguments[] = {name.data(), option.data(), line.data(), nullptr};
  pid_t child = 0;
  const int failed = posix_spawn(&child, shellPath.c_str(), settings.files(),
                                 settings.attributes(), arguments, environ);
  // posix_spawn returns the error number itself, so errno is not consulted.
  if (failed != 0 && isResourceShortage(failed)) {
    throw resourceError("start a process", failed);
  }
  return failed == 0 ? child : -1;
}

void reap(pid_t child) {
  int status = 0;
  // A wait cut short by a signal is repeated, else the child would stay a zombie; any other
  // failure ends the loop.
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

}  // namespace

SystemShell::SystemShell(std::string shellPath)
    : shellPath_(std::move(shellPath)) {}

bool SystemShell::run(const std::string& commandLine) {
  return runChild(commandLine, false);
}

bool SystemShell::runQuietly(const std::string& commandLine) {
  return runChild(commandLine, true);
}

bool SystemShell::runChild(const std::string& commandLine, bool quiet) {
  const pid_t child = spawnShell(shellPath_, commandLine, quiet);
  if (child < 0) return false;
  reap(child);
  return true;
}

std::unique_ptr<ShellJob> SystemShell::start(const std::string& commandLine) {
  return startWatchedShell(shellPath_, commandLine, false);
}

}  // namespace quillora
