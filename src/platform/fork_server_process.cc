#include "platform/fork_server_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <utility>

#include "base/errors.h"
#include "platform/close_descriptor.h"
#include "platform/command_path.h"
#include "platform/spawn_settings.h"

extern char** environ;

namespace quillora {
namespace {

// How long a server may take to end by itself once its requests end.
constexpr int kGraceMilliseconds = 200;

// Writes all of bytes to a pipe whose reader may be gone: then returns
// false, with the SIGPIPE that the write raised taken back, instead of
// letting the signal end this program.
bool writeToPipe(int fd, const std::string& bytes) {
  sigset_t pipeSignal;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  sigset_t previous;
  ::pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
  std::size_t done = 0;
  bool broken = false;
  while (done < bytes.size()) {
    const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      broken = true;
      break;
    }
    done += static_cast<std::size_t>(put);
  }
  if (broken && errno == EPIPE) {
    const timespec now{0, 0};
    while (::sigtimedwait(&pipeSignal, nullptr, &now) < 0 && errno == EINTR) {
    }
  }
  ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return !broken;
}

// Reads and drops what comes on fd until its writers have all closed it, at
// most timeoutMs milliseconds.
void awaitHangUp(int fd, int timeoutMs) {
  const auto end =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  char buffer[512];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) return;
    if (got < 0 && errno != EAGAIN && errno != EINTR) return;
    if (got > 0) continue;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    pollfd watched{fd, POLLIN, 0};
    ::poll(&watched, 1, static_cast<int>(left.count()));
  }
}

}  // namespace

ForkServerProcess::ForkServerProcess(std::string program,
                                     std::vector<std::string> startArguments,
                                     int niceness)
    : program_(std::move(program)),
      startArguments_(std::move(startArguments)),
      niceness_(niceness) {}

ForkServerProcess::~ForkServerProcess() { end(); }

bool ForkServerProcess::start() {
  // Close-on-exec keeps this program's ends out of every other child (the
  // shell's, another server's), so that only this program holds them.
  int request[2];
  int answer[2];
  if (::pipe2(request, O_CLOEXEC) != 0) {
    if (isResourceShortage(errno)) throw resourceError("open a pipe", errno);
    return false;
  }
  if (::pipe2(answer, O_CLOEXEC) != 0) {
    const int error = errno;
    ::close(request[0]);
    ::close(request[1]);
    if (isResourceShortage(error)) throw resourceError("open a pipe", error);
    return false;
  }
  std::vector<std::string> words{program_};
  words.insert(words.end(), startArguments_.begin(), startArguments_.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  const int failed = [&] {
    // The pipe ends as its standard input and output, standard error
    // discarded, a process group of its own, the signals a shell's child
    // gets.
    SpawnSettings spawn({SIGINT, SIGQUIT, SIGPIPE}, true);
    spawn.duplicate(request[0], STDIN_FILENO);
    spawn.duplicate(answer[1], STDOUT_FILENO);
    spawn.open(STDERR_FILENO, "/dev/null", O_WRONLY);
    return ::posix_spawn(&child, program_.c_str(), spawn.files(),
                         spawn.attributes(), argv.data(), environ);
  }();
  ::close(request[0]);
  ::close(answer[1]);
  if (failed != 0) {
    ::close(request[1]);
    ::close(answer[0]);
    if (isResourceShortage(failed)) {
      throw resourceError("start a process", failed);
    }
    return false;
  }
  // Set on its process group: the server may already have forked the copy
  // that waits for its first battle, and every later copy inherits it. A
  // niceness that cannot be had leaves the server as it is.
  if (niceness_ > 0 && child > 0) {
    errno = 0;
    const int now = ::getpriority(PRIO_PROCESS, static_cast<id_t>(child));
    if (errno == 0) {
      ::setpriority(PRIO_PGRP, static_cast<id_t>(child), now + niceness_);
    }
  }
  pid_ = child;
  requestFd_ = request[1];
  answerFd_ = answer[0];
  ::fcntl(answerFd_, F_SETFL, ::fcntl(answerFd_, F_GETFL) | O_NONBLOCK);
  return true;
}

bool ForkServerProcess::send(const std::vector<std::string>& arguments) {
  if (pid_ == 0 && !start()) return false;
  parser_.reset();
  if (!writeToPipe(requestFd_, encodeServerRequest(arguments))) {
    end();
    return false;
  }
  return true;
}

SimulatorServer::Progress ForkServerProcess::readAnswer(
    SimulatorAnswer& answer) {
  if (pid_ == 0) return Progress::kBroken;
  char buffer[SimulatorAnswer::kMaxOutput + 128];
  for (;;) {
    const std::size_t want = std::min(parser_.bytesWanted(), sizeof buffer);
    const ssize_t got = ::read(answerFd_, buffer, want);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && errno == EAGAIN) return Progress::kPending;
    if (got <= 0) break;
    switch (parser_.feed({buffer, static_cast<std::size_t>(got)})) {
      case ServerAnswerParser::State::kIncomplete:
        continue;
      case ServerAnswerParser::State::kComplete:
        answer = parser_.answer();
        parser_.reset();
        return Progress::kAnswered;
      case ServerAnswerParser::State::kMalformed:
        break;
    }
    break;
  }
  end();
  return Progress::kBroken;
}

void ForkServerProcess::end() {
  if (pid_ <= 0) return;
  // A working server ends at once when its requests end, after killing and
  // collecting its battle; one that does not is killed with all it started.
  closeIfOpen(requestFd_);
  awaitHangUp(answerFd_, kGraceMilliseconds);
  closeIfOpen(answerFd_);
  ::kill(-pid_, SIGKILL);
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  lackedResources_ = WIFEXITED(status) && WEXITSTATUS(status) == 3;
  pid_ = 0;
  parser_.reset();
}

std::string ForkServerProcesses::commandPath(const std::string& name) {
  return findCommand(name);
}

std::unique_ptr<SimulatorServer> ForkServerProcesses::make(
    const std::string& program) {
  return std::make_unique<ForkServerProcess>(program);
}

std::unique_ptr<SimulatorServer> ForkServerProcesses::makeBackground(
    const std::string& program) {
  return std::make_unique<ForkServerProcess>(
      program, std::vector<std::string>{kForkServerOption},
      kBackgroundNiceness);
}

}  // namespace quillora
