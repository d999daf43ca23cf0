/*
 * Starts a program by fork and exec in a process group of its own, then follows it by polling.
 * running() is the centre: it reaps the child without blocking and has record() keep the status,
 * because waitpid hands that out only once. wait(), waitForOutput() and the destructor all go
 * through it. runToEnd uses none of this and simply spawns and blocks.
 */
#include "testing/program_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "base/text_file.h"
#include "platform/deadline.h"
#include "platform/system_clock.h"
#include "testing/temp_dir.h"

extern char** environ;

namespace quillora {
namespace {

// The path goes in front because the constructor takes words[0] both as the file to execute and as
// argv[0].
std::vector<std::string> withBinary(std::vector<std::string> options) {
  options.insert(options.begin(), QUILLORA_BINARY);
  return options;
}

// True iff /proc says that the process is stopped.
bool isStopped(pid_t pid) {
  std::string stat;
  // An unreadable stat counts as stopped, so that pause() does not use up its whole wait on a
  // process that is gone.
  if (!readTextFile("/proc/" + std::to_string(pid) + "/stat", stat)) {
    return true;  // gone
  }
  const std::size_t close = stat.rfind(')');
  return close != std::string::npos && close + 2 < stat.size() &&
         stat[close + 2] == 'T';
}

}  // namespace

QuilloraProcess::QuilloraProcess(const std::string& dir,
                                 const std::string& outputPath,
                                 std::vector<std::string> options,
                                 rlim_t addressSpace)
    : QuilloraProcess(dir, outputPath, Command{withBinary(std::move(options))},
                      addressSpace) {}

QuilloraProcess::QuilloraProcess(const std::string& dir,
                                 const std::string& outputPath,
                                 const Command& command, rlim_t addressSpace)
    : outputPath_(outputPath) {
  // These pointers lead into command.words, which outlives the fork. Building the array here
  // leaves the child no allocation to do for it.
  std::vector<char*> argv;
  for (const std::string& word : command.words) {
    argv.push_back(const_cast<char*>(word.c_str()));
  }
  argv.push_back(nullptr);
  int fds[2] = {-1, -1};
  // Close-on-exec drops both original ends in the new program; the copy that dup2 puts on
  // descriptor 1 stays open. If the pipe fails, pid_ remains -1 and started() is false.
  if (outputPath.empty() && ::pipe2(fds, O_CLOEXEC) != 0) return;
  const std::string errorPath =
      outputPath.empty() ? "/dev/null" : outputPath + ".stderr";
  pid_ = ::fork();
  if (pid_ == 0) {
    ::setpgid(0, 0);
    const rlimit cap{addressSpace, addressSpace};
    // Soft and hard limit are set alike. A failed setup shows up as an exit status: 125 for this
    // limit, 126 for the files or the folder, 127 for the exec.
    if (addressSpace != RLIM_INFINITY && ::setrlimit(RLIMIT_AS, &cap) != 0) {
      ::_exit(125);
    }
    const int in = ::open("/dev/null", O_RDONLY);
    // The files are opened before chdir, so a relative outputPath is resolved in the caller's
    // folder and not in dir.
    const int out =
        outputPath.empty()
            ? fds[1]
            : ::open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err =
        ::open(errorPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0 || ::chdir(dir.c_str()) != 0) {
      ::_exit(126);
    }
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  // Parent and child both set the group, so it exists whichever runs first, and a kill of -pid_
  // right after construction finds it.
  if (pid_ > 0) ::setpgid(pid_, pid_);
  // While this process held a write end, readOutput() would never see the end of the output.
  if (fds[1] >= 0) ::close(fds[1]);
  pipe_ = fds[0];
}

QuilloraProcess::~QuilloraProcess() {
  if (running()) {
    ::kill(-pid_, SIGKILL);
    // After the kill this reaps the child, so that no zombie is left.
    wait(std::chrono::seconds(10));
  }
  if (pipe_ >= 0) ::close(pipe_);
}

bool QuilloraProcess::running() {
  if (exited_ || pid_ <= 0) return false;
  int status = 0;
  // Returns 0 while the child runs. Once it is reaped, exited_ keeps waitpid from being called for
  // that id again.
  const pid_t done = ::waitpid(pid_, &status, WNOHANG);
  if (done == pid_) record(status);
  return !exited_;
}

int QuilloraProcess::wait(std::chrono::milliseconds deadline) {
  SystemClock clock;
  const Deadline end(clock, deadline);
  while (running()) {
    // Reached only if running() has just found the program alive, so one that ended in time keeps
    // its real status.
    if (end.passed()) {
      ::kill(-pid_, SIGKILL);
      int status = 0;
      ::waitpid(pid_, &status, 0);
      exited_ = true;
      // -1 sets a missed deadline apart from a SIGKILL sent by someone else, which record() would
      // give as 128 + 9 = 137.
      status_ = -1;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return status_;
}

void QuilloraProcess::signal(int sig) {
  if (pid_ > 0) ::kill(pid_, sig);
}

void QuilloraProcess::signalGroup(int sig) {
  if (pid_ > 0) ::kill(-pid_, sig);
}

// A program caught starting a child cannot stop until the child runs, which
// the pause holds back too: it writes nothing either, and after a while it is
// taken as paused.
void QuilloraProcess::pause() {
  if (pid_ <= 0) return;
  ::kill(-pid_, SIGSTOP);
  // The stop takes effect some time after kill returns, hence the polling: at most 100 sleeps of 1
  // ms.
  for (int waited = 0; waited < 100 && !isStopped(pid_); ++waited) {
    ::usleep(1000);
  }
}

void QuilloraProcess::resume() { signalGroup(SIGCONT); }

std::string QuilloraProcess::output() const { return slurp(outputPath_); }

std::string QuilloraProcess::errorOutput() const {
  return slurp(outputPath_ + ".stderr");
}

bool QuilloraProcess::waitForOutput(const std::string& text,
                                    std::chrono::milliseconds deadline) {
  SystemClock clock;
  const Deadline end(clock, deadline);
  while (output().find(text) == std::string::npos) {
    if (end.passed() || !running()) {
      // Looks once more, since the text may have been written after the last look and before the
      // program ended.
      return output().find(text) != std::string::npos;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

bool QuilloraProcess::readOutput(std::string& chunk, int milliseconds) {
  chunk.clear();
  if (pipe_ < 0) return false;
  pollfd ready{pipe_, POLLIN, 0};
  // A timeout or an interrupted poll returns true with an empty chunk: nothing yet, but not the
  // end. A closed pipe wakes poll too, and the read then gives 0.
  if (::poll(&ready, 1, milliseconds) <= 0) return true;
  char buffer[65536];
  const ssize_t got = ::read(pipe_, buffer, sizeof buffer);
  if (got < 0) return errno == EINTR;
  chunk.assign(buffer, static_cast<std::size_t>(got));
  return got > 0;
}

void QuilloraProcess::record(int status) {
  exited_ = true;
  // An exit with 3 gives 3; an end by SIGTERM (15) gives 143.
  status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

int runToEnd(const QuilloraProcess::Command& command,
             const std::string& outputPath) {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, outputPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY,
                                   0);
  std::vector<char*> argv;
  for (const std::string& word : command.words) {
    argv.push_back(const_cast<char*>(word.c_str()));
  }
  argv.push_back(nullptr);
  pid_t child = 0;
  const int failed =
      posix_spawn(&child, argv[0], &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  // posix_spawn returns an error number rather than setting errno, so anything but 0 is a failure.
  if (failed != 0 || child <= 0) return -1;
  int status = 0;
  // A signal to this process can interrupt the wait; trying again keeps the child from being left
  // unreaped.
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

ProgramRun runQuilloraIn(const std::string& dir, const std::string& outputPath,
                         std::chrono::milliseconds deadline) {
  QuilloraProcess process(dir, outputPath);
  ProgramRun run;
  run.status = process.wait(deadline);
  // Read after wait(), when the program can write no more; after a missed deadline it is what came
  // before the kill.
  run.output = process.output();
  return run;
}

}  // namespace quillora
