#include "platform/simulator_probe.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>

#include "base/errors.h"
#include "platform/close_descriptor.h"

namespace quillora {
namespace {

constexpr std::size_t kOutputLimit = 4096;

int statusOf(int waitStatus) {
  if (WIFEXITED(waitStatus)) return WEXITSTATUS(waitStatus);
  if (WIFSIGNALED(waitStatus)) return 128 + WTERMSIG(waitStatus);
  return -1;
}

// The command through /bin/sh, as ask() describes it. Throws the resource
// error when no pipe or process can be had for the shell.
ProbeAnswer runThroughShell(const std::string& command, double seconds) {
  ProbeAnswer answer;
  int pipeEnds[2];
  if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
    if (isResourceShortage(errno)) throw resourceError("open a pipe", errno);
    return answer;
  }
  const pid_t pid = ::fork();
  if (pid < 0) {
    const int error = errno;
    closeIfOpen(pipeEnds[0]);
    closeIfOpen(pipeEnds[1]);
    throw resourceError("start a process (fork)", error);
  }
  if (pid == 0) {
    ::setpgid(0, 0);
    const int in = ::open("/dev/null", O_RDONLY);
    if (in < 0 || ::dup2(in, 0) < 0 || ::dup2(pipeEnds[1], 1) < 0 ||
        ::dup2(pipeEnds[1], 2) < 0) {
      // Said on the pipe, as the shell would say what it could not do.
      const char* const why = std::strerror(errno);
      static_cast<void>(::write(pipeEnds[1], "/dev/null: ", 11));
      static_cast<void>(::write(pipeEnds[1], why, std::strlen(why)));
      ::_exit(126);
    }
    ::execl("/bin/sh", "sh", "-c", command.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  closeIfOpen(pipeEnds[1]);
  ::setpgid(pid, pid);
  const auto deadline =
      std::chrono::steady_clock::now() +
      std::chrono::milliseconds(static_cast<long>(seconds * 1000));
  // The output ends when the command and everything it started have closed
  // it, or at the deadline.
  bool open = true;
  while (open) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                          deadline - std::chrono::steady_clock::now())
                          .count();
    if (left <= 0) break;
    pollfd ready{pipeEnds[0], POLLIN, 0};
    const int polled = ::poll(&ready, 1, static_cast<int>(left));
    if (polled < 0 && errno == EINTR) continue;
    if (polled <= 0) continue;
    char buffer[1024];
    const ssize_t got = ::read(pipeEnds[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      open = false;
    } else if (answer.output.size() < kOutputLimit) {
      answer.output.append(buffer, static_cast<std::size_t>(got));
    }
  }
  closeIfOpen(pipeEnds[0]);
  int waitStatus = 0;
  if (open) {
    ::kill(-pid, SIGKILL);
    ::waitpid(pid, &waitStatus, 0);
    return answer;
  }
  // The output closed: the shell ends at once, unless it left a child
  // holding on without the output; the deadline still holds for that.
  while (::waitpid(pid, &waitStatus, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(-pid, SIGKILL);
      ::waitpid(pid, &waitStatus, 0);
      return answer;
    }
    ::usleep(5000);
  }
  answer.ended = true;
  answer.exitStatus = statusOf(waitStatus);
  return answer;
}

}  // namespace

ProbeAnswer ShellSimulatorProbe::ask(const std::string& command,
                                     double seconds) {
  const ProbeAnswer answer = runThroughShell(command, seconds);
  // A shell that found no process or descriptor for the command says so in
  // its own words ("sh: 1: Cannot fork"), as a simulator that fails might:
  // the same shell asked to start the smallest program tells the two apart.
  if (answer.ended && answer.exitStatus != 0 &&
      answer.output.find("pMARS") == std::string::npos) {
    const ProbeAnswer plain = runThroughShell("/bin/true", seconds);
    if (plain.ended && plain.exitStatus != 0) {
      const std::string said = plain.output.substr(0, plain.output.find('\n'));
      throw GeneralError{"Could not start a program through the shell",
                         said.empty()
                             ? "exit status " + std::to_string(plain.exitStatus)
                             : said};
    }
  }
  return answer;
}

}  // namespace quillora
